/*
 * Chooses the ground picture, puts it on both ground textures, switches to the batting view and
 * resolves named places to scene objects. The anchor list filled by the constructor is indexed
 * directly by BasePosition, and GetLeadOff goes through GetBase for its lookup and logging.
 */
#include "field/Ground.h"

#include <fmt/format.h>

#include "core/GlobalData.h"
#include "data/GameConstant.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/gui/Texture.h"
#include "engine/gui/Textures.h"
#include "field/FieldMatch.h"

Ground::Ground(const Scene& s)
    : _texGroundPit(s.texGroundPit), _texGroundBat(s.texGroundBat), _goPit(s.goPit), _goBat(s.goBat) {
    // Null entries are kept, since dropping one would shift every later anchor to the wrong place.
    for (auto* g : s.listGoBaseBat) _listGoBaseBat.emplace_back(g);
}

// Outside a live match the pick is random on each call, so two calls may return different names.
std::string Ground::TextureName() {
    int n = 1;
    if (FieldMatch::HasManager() && !FieldMatch::IsLive()) {
        n = engine::Random::Range(0, 5);
    } else if (auto* g = GlobalData::Instance(); g && g->MatchSuccess()) {
        // The value 5 redirects to the separately stored personal choice; any other value is used
        // as the picture index itself.
        n = GameConstant::selectedStadium == 5 ? GameConstant::selectedStadium_Personal
                                               : GameConstant::selectedStadium;
    }
    if (n < 0 || n > 4) n = 1;  // a choice outside the five pictures shows the default ground
    return fmt::format("ground_0{}", n + 1);
}

void Ground::SetTexture() {
    // Asked once and reused, so both textures get the same picture even when the choice is random.
    std::string name = "textures/" + TextureName();
    bool found = gui::Textures::Find(name).has_value();
    if (!found) engine::Log::Warning("Ground: no packaged texture " + name);
    for (auto* tex : {_texGroundPit.get(), _texGroundBat.get()})
        if (tex) tex->SetMainTexture(found ? name : std::string());
}

void Ground::SetGround(bool /*isOffensive*/) {
    if (_goPit) _goPit->SetActive(false);
    if (_goBat) _goBat->SetActive(true);
}

// Reads the object's own flag, so an inactive parent does not change the answer.
bool Ground::IsBatGroundActive() const {
    return _goBat && _goBat->ActiveSelf();
}

engine::GameObject* Ground::GetBase(BasePosition position) const {
    size_t i = static_cast<size_t>(position);
    // The cast to size_t turns a negative value into a huge one, so this one comparison rejects
    // both ends.
    if (i >= _listGoBaseBat.size() || !_listGoBaseBat[i]) {
        engine::Log::Error(fmt::format("Ground: no anchor {}", static_cast<int>(position)));
        return nullptr;
    }
    return _listGoBaseBat[i].get();
}

engine::GameObject* Ground::GetLeadOff(match::net::BaseType base) const {
    switch (base) {
        case match::net::BaseType::B1:
            return GetBase(BasePosition::FIRST_BASE_RUNNER);
        case match::net::BaseType::B2:
            return GetBase(BasePosition::SECOND_BASE_RUNNER);
        case match::net::BaseType::B3:
            return GetBase(BasePosition::THIRD_BASE_RUNNER);
        // Returns null without the error that GetBase logs, as having no lead-off spot is a normal
        // answer here.
        default:
            return nullptr;
    }
}
