#include "match/boards/CardLevelEffect.h"

#include "data/GameConstant.h"
#include "data/LocalMetaData_CARD.h"
#include "engine/GameObject.h"
#include "engine/gui/Sprite.h"
#include "ui/TibCase.h"
#include "ui/TibSwitch.h"

std::string CardLevelEffect::CaseFor(const LocalMetaData_CARD* row, int lv) {
    if (lv < 5 || !row) return {};
    std::string look = row->HasType(GameConstant::instantAssetAttr) ? "super_" : "normal_";
    if (lv <= 9) return look + "5";
    if (lv == 10) return look + "10";
    return look;
}

void CardLevelEffect::SetEffect(const LocalMetaData_CARD* row, int lv) {
    if (TibSwitch* sw = _switch.get()) sw->SetCase(CaseFor(row, lv));
}

CardLevelEffect* CardLevelEffect::Create(engine::GameObject* parent, engine::Vector3 position, int size,
                                         int depth) {
    auto* badge = engine::GameObject::Create("LevelEffect", parent);
    badge->transform().SetLocalPosition(position);
    // Built inactive so that the switch wakes with every look already under it.
    badge->SetActive(false);
    for (const char* look : {"normal_5", "normal_10", "super_5", "super_10"}) {
        auto* sprite = engine::GameObject::Create(look, badge)->AddComponent<gui::Sprite>();
        sprite->SetAtlas("Card");
        sprite->SetSpriteName(std::string("lv_badge_") + look);
        sprite->SetDimensions(size, size);
        sprite->SetDepth(depth);
        sprite->gameObject()->AddComponent<TibCase>(look);
    }
    auto* effect = badge->AddComponent<CardLevelEffect>();
    effect->_switch = badge->AddComponent<TibSwitch>();
    badge->SetActive(true);
    // Gathered now: under an inactive parent the switch wakes only later, and the case set
    // here would be lost, leaving every look shown.
    effect->_switch->AddCase();
    effect->_switch->SetCase("");
    return effect;
}
