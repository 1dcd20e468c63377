#include "league/LeagueTemplates.h"

#include <functional>
#include <string>

#include "core/TextId.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/gui/BoxCollider.h"
#include "engine/gui/Button.h"
#include "engine/gui/ClipPlayer.h"
#include "engine/gui/DragScrollView.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Table.h"
#include "league/LeagueUserSlot.h"
#include "league/LeagueZoneSlot.h"
#include "league/PopupElo.h"
#include "league/PopupLeagueProfile.h"
#include "league/PopupLeagueResult.h"
#include "league/PopupLeagueRewardInfo.h"
#include "league/PopupMessage.h"
#include "league/PopupPostbox.h"
#include "league/UILeague.h"
#include "ui/TemplateParts.h"
#include "ui/TibCase.h"
#include "ui/TibLabelParser.h"
#include "ui/TibShadowLabel.h"
#include "ui/TibSwitch.h"

using engine::GameObject;

namespace {

constexpr const char* kCommon = "Common";
constexpr const char* kLeague = "League";
constexpr const char* kFlags = "MatchFlag";
constexpr int kTextSize = 30;

std::array<std::string, 7> Emblems() {
    std::array<std::string, 7> names;
    for (int g = 0; g < 7; ++g) names[static_cast<std::size_t>(g)] = "grade_0" + std::to_string(g);
    return names;
}

gui::Sprite* AddSprite(GameObject* parent, const std::string& name, const char* atlas,
                       const std::string& sprite, int w, int h, int depth, engine::Vector3 position,
                       bool sliced = false) {
    return uiparts::AddSprite(parent, name, atlas, sprite, w, h, depth, position, sliced);
}

// Labels that show what other players wrote (team names) read no markup.
gui::Label* AddLabel(GameObject* parent, const std::string& name, int w, int h, int depth,
                     engine::Vector3 position, int size = kTextSize) {
    auto* label = uiparts::AddLabel(parent, name, w, h, size, depth, position);
    label->SetSupportEncoding(false);
    return label;
}

GameObject* AddButton(GameObject* parent, const std::string& name, const char* captionId,
                      engine::Vector3 position, std::function<void()> onClick) {
    auto* s = uiparts::AddButton(parent, name, kCommon, "btn_blue", position, std::move(onClick), 220, 90, 4);
    auto* caption = AddLabel(s->gameObject(), "Label", 200, 70, 5, {});
    caption->gameObject()->AddComponent<TibLabelParser>(captionId);
    return s->gameObject();
}

using uiparts::MakePopupRoot;

GameObject* Finish(engine::Component* popup) {
    popup->gameObject()->SetActive(true);
    return popup->gameObject();
}

GameObject* BuildResult(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* p = MakePopupRoot<PopupLeagueResult>(parent, PopupLeagueResult::kTemplate, 640, 560, &frame);
    p->_LeagueTitleLabel = AddLabel(frame, "Title", 560, 60, 2, {0, 220, 0}, 36);
    auto* deco = GameObject::Create("RankDeco", frame);
    deco->transform().SetLocalPosition({-200, 90, 0});
    const char* medals[] = {"rank_1", "rank_2", "rank_3", "rank_bg_other"};
    for (int i = 0; i < 4; ++i) {
        auto* s =
            AddSprite(deco, std::string("Case") + std::to_string(i + 1), kLeague, medals[i], 64, 64, 2, {});
        s->gameObject()->AddComponent<TibCase>(std::to_string(i + 1));
    }
    p->_RankDecoSwitch = deco->AddComponent<TibSwitch>();
    p->_RankLabel = AddLabel(frame, "Rank", 80, 60, 3, {-200, 90, 0});
    p->_UserNameLabel = AddLabel(frame, "UserName", 320, 60, 2, {40, 90, 0});
    p->_HomeplateLabel = AddLabel(frame, "Homeplate", 300, 60, 2, {0, 0, 0});
    AddSprite(frame, "GemIcon", kCommon, "icon_cash", 64, 64, 2, {-80, -90, 0});
    p->_GetGemCountLabel = AddLabel(frame, "Gems", 200, 60, 2, {40, -90, 0});
    engine::Ref<PopupLeagueResult> self(p);
    AddButton(frame, "BtnOK", TextId("PopupCommon_OK"), {0, -210, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickClose();
    });
    return Finish(p);
}

GameObject* BuildElo(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* p = MakePopupRoot<PopupElo>(parent, PopupElo::kTemplate, 640, 560, &frame);
    p->_EloIcons = Emblems();
    p->_sprChangerPrevLeague =
        AddSprite(frame, "PrevLeague", kLeague, "grade_00", 128, 128, 2, {-150, 90, 0});
    p->_sprChangerNowLeague = AddSprite(frame, "NowLeague", kLeague, "grade_00", 160, 160, 2, {150, 90, 0});
    auto addParsed = [&](const char* name, float y, engine::Ref<TibLabelParser>& parser,
                         engine::Ref<TibShadowLabel>& shadow) {
        auto* label = AddLabel(frame, name, 520, 60, 3, {0, y, 0}, 34);
        parser = label->gameObject()->AddComponent<TibLabelParser>();
        auto* s = AddLabel(label->gameObject(), "Shadow", 520, 60, 2, {2, -2, 0}, 34);
        s->SetColor({0, 0, 0, 0.5f});
        shadow = s->gameObject()->AddComponent<TibShadowLabel>();
    };
    addParsed("Type", -40, p->_lbpType, p->_lbpTypeShadow);
    addParsed("League", -110, p->_lbpLeague, p->_lbpLeagueShadow);
    p->_anim = frame->AddComponent<gui::ClipPlayer>();
    engine::Ref<PopupElo> self(p);
    AddButton(frame, "BtnOK", TextId("PopupCommon_OK"), {0, -210, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickOk();
    });
    return Finish(p);
}

GameObject* BuildRewardInfo(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* p =
        MakePopupRoot<PopupLeagueRewardInfo>(parent, PopupLeagueRewardInfo::kTemplate, 560, 600, &frame);
    const char* brackets[] = {"1", "2", "3", "4-7", "8-10"};
    for (int i = 0; i < 5; ++i) {
        const float y = 200 - 80.0f * static_cast<float>(i);
        AddLabel(frame, std::string("Rank") + std::to_string(i), 120, 60, 2, {-150, y, 0})
            ->SetText(brackets[i]);
        p->_RewardCountLabels[static_cast<std::size_t>(i)] =
            AddLabel(frame, std::string("Reward") + std::to_string(i), 260, 60, 2, {90, y, 0});
    }
    engine::Ref<PopupLeagueRewardInfo> self(p);
    AddButton(frame, "BtnOK", TextId("PopupCommon_OK"), {0, -240, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickClose();
    });
    return Finish(p);
}

GameObject* BuildCardTile(GameObject* parent) {
    auto* tile = GameObject::Create(PopupLeagueProfile::kCardTileTemplate, parent);
    AddSprite(tile, "Frame", "Card", "card_frame_regular", 100, 140, 3, {});
    AddSprite(tile, "Image", "Card", "", 88, 100, 4, {0, 10, 0});
    AddLabel(tile, "Code", 100, 24, 5, {0, -56, 0}, 14);
    return tile;
}

GameObject* BuildProfile(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* p = MakePopupRoot<PopupLeagueProfile>(parent, PopupLeagueProfile::kTemplate, 680, 720, &frame);
    p->_sprCountry = AddSprite(frame, "Flag", kFlags, "", 60, 40, 2, {-250, 300, 0});
    p->_lbUserName = AddLabel(frame, "UserName", 360, 60, 2, {0, 300, 0});
    p->_lbCurrentHomeplate = AddLabel(frame, "Homeplate", 200, 60, 2, {230, 300, 0});
    auto* gridObject = GameObject::Create("Deck", frame);
    gridObject->transform().SetLocalPosition({-240, 180, 0});
    auto* grid = gridObject->AddComponent<gui::Grid>();
    grid->maxPerLine = 5;
    grid->cellWidth = 120;
    grid->cellHeight = 160;
    p->_gridDeckSlot = grid;
    engine::Ref<PopupLeagueProfile> self(p);
    p->_goBtnApply = AddButton(frame, "BtnApply", TextId("League_CopyDeck_001"), {-130, -290, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickGetDeck();
    });
    AddButton(frame, "BtnClose", TextId("PopupCommon_OK"), {130, -290, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickClose();
    });
    return Finish(p);
}

GameObject* BuildRow(GameObject* parent) {
    auto* root = GameObject::Create(UILeague::kRowTemplate, parent);
    root->SetActive(false);
    auto* slot = root->AddComponent<LeagueUserSlot>();
    auto* looks = GameObject::Create("Looks", root);
    auto* other = AddSprite(looks, "Other", kLeague, "row_other", 680, 84, 1, {}, true);
    other->gameObject()->AddComponent<TibCase>("other");
    auto* mine = AddSprite(looks, "Mine", kLeague, "row_my", 680, 84, 1, {}, true);
    mine->gameObject()->AddComponent<TibCase>("my");
    slot->_TableSwitch = looks->AddComponent<TibSwitch>();
    slot->_TableObjects = {other->gameObject(), mine->gameObject()};
    const char* bgs[] = {"rank_bg_1", "rank_bg_2", "rank_bg_3", "rank_bg_other"};
    for (std::size_t i = 0; i < 4; ++i)
        slot->_RankIconBgs[i] = AddSprite(root, std::string("RankBg") + std::to_string(i), kLeague, bgs[i],
                                          80, 60, 2, {-280, 0, 0}, true)
                                    ->gameObject();
    slot->_RankLabel = AddLabel(root, "Rank", 76, 56, 3, {-280, 0, 0});
    slot->_CountryFlag = AddSprite(root, "Flag", kFlags, "", 60, 40, 2, {-190, 0, 0});
    slot->_UserNameLabel = AddLabel(root, "UserName", 300, 60, 2, {0, 0, 0});
    slot->_HomeplateLabel = AddLabel(root, "Homeplate", 140, 60, 2, {250, 0, 0});
    root->AddComponent<gui::BoxCollider>()->SetSize({680, 84, 0});
    root->AddComponent<gui::DragScrollView>();
    engine::Ref<LeagueUserSlot> self(slot);
    root->AddComponent<gui::Button>()->onClick.Add([self] {
        if (auto* s = self.get()) s->OnClickSlot();
    });
    root->SetActive(true);
    return root;
}

GameObject* BuildZone(GameObject* parent) {
    auto* root = GameObject::Create(UILeague::kZoneTemplate, parent);
    auto* zone = root->AddComponent<LeagueZoneSlot>();
    auto* looks = GameObject::Create("Looks", root);
    const char* cases[] = {"up", "down"};
    const char* arrows[] = {"league_up", "league_down"};
    const char* texts[] = {TextId("League_Zone_Up"), TextId("League_Zone_Down")};
    for (int i = 0; i < 2; ++i) {
        auto* look = GameObject::Create(cases[i], looks);
        look->AddComponent<TibCase>(cases[i]);
        auto* table = look->AddComponent<gui::Table>();
        table->SetEnabled(false);
        AddSprite(look, "Arrow", kLeague, arrows[i], 32, 32, 2, {-120, 0, 0});
        AddLabel(look, "Text", 300, 50, 2, {40, 0, 0}, 24)
            ->gameObject()
            ->AddComponent<TibLabelParser>(texts[i]);
    }
    zone->_Switch = looks->AddComponent<TibSwitch>();
    root->AddComponent<gui::DragScrollView>();
    return root;
}

// One table: the scroll view's window, its content (the rows' parent) and the dragger behind it.
void BuildTable(GameObject* parent, const char* name, engine::Ref<GameObject>& table,
                engine::Ref<GameObject>& content, engine::Ref<gui::ScrollView>& view,
                engine::Ref<gui::BoxCollider>& dragger) {
    auto* root = GameObject::Create(name, parent);
    root->transform().SetLocalPosition({0, 260, 0});
    auto* panel = root->AddComponent<gui::Panel>();
    panel->SetDepth(2);
    panel->SetClipping(gui::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, -400, 720, 800});
    auto* scroll = root->AddComponent<gui::ScrollView>();
    scroll->movement = gui::ScrollView::Movement::Vertical;
    auto* slots = GameObject::Create("Slots", root);
    auto* drag = AddSprite(root, "Dragger", kLeague, "row_other", 720, 90, 0, {}, true);
    drag->SetAlpha(0.01f);
    auto* box = drag->gameObject()->AddComponent<gui::BoxCollider>();
    auto* forward = drag->gameObject()->AddComponent<gui::DragScrollView>();
    forward->scrollView = scroll;
    table = root;
    content = slots;
    view = scroll;
    dragger = box;
}

LeagueUserSlot* BuildMine(GameObject* parent, const char* name) {
    auto* holder = GameObject::Create(name, parent);
    holder->transform().SetLocalPosition({0, -480, 0});
    auto* row = BuildRow(holder);
    return row->GetComponent<LeagueUserSlot>();
}

GameObject* BuildPage(GameObject* parent) {
    auto* root = GameObject::Create(UILeague::kTemplate, parent);
    root->SetActive(false);
    root->AddComponent<gui::Panel>()->SetDepth(1);
    auto* page = root->AddComponent<UILeague>();
    auto* top = GameObject::Create("TopMenu", root);
    top->transform().SetLocalPosition({0, 560, 0});
    auto* center = GameObject::Create("CenterMenu", root);
    auto* bottom = GameObject::Create("BottomMenu", root);
    bottom->transform().SetLocalPosition({0, -560, 0});
    page->_goTopMenuUI = top;
    page->_goCenterMenuUI = center;
    page->_goBottomUI = bottom;

    page->_EloIcons = Emblems();
    page->_SingleLeagueElo = AddSprite(top, "Elo", kLeague, "grade_00", 96, 96, 3, {-260, 0, 0});
    page->_SingleLeagueTitleLabel = AddLabel(top, "GradeTitle", 320, 60, 3, {-40, 20, 0}, 34);
    page->_LeagueLessTimeLabel.push_back(AddLabel(top, "LessTime", 240, 50, 3, {220, 20, 0}, 26));
    engine::Ref<UILeague> self(page);
    auto info = AddSprite(top, "BtnRewardInfo", kCommon, "btn_gray", 180, 60, 3, {220, -40, 0}, true);
    uiparts::MakeTappable(info, [self] {
        if (auto* p = self.get()) p->OnClickShowResultPopup();
    });
    AddLabel(info->gameObject(), "Label", 170, 50, 4, {}, 22)
        ->gameObject()
        ->AddComponent<TibLabelParser>(TextId("League_RewardInfo_001"));

    const char* tabIds[] = {TextId("League_Tab_001"), TextId("League_Tab_002"), TextId("League_Tab_003")};
    for (int i = 0; i < 3; ++i) {
        const float x = -220.0f + 220.0f * static_cast<float>(i);
        auto* tab = GameObject::Create(std::string("Tab") + std::to_string(i), center);
        tab->transform().SetLocalPosition({x, 420, 0});
        auto* off = AddSprite(tab, "Off", kCommon, "tab_off", 210, 70, 3, {}, true);
        off->gameObject()->AddComponent<TibCase>("0");
        auto* on = AddSprite(tab, "On", kCommon, "tab_on", 210, 70, 3, {}, true);
        on->gameObject()->AddComponent<TibCase>("1");
        page->_TabButtonSwitch[static_cast<std::size_t>(i)] = tab->AddComponent<TibSwitch>();
        auto* box = tab->AddComponent<gui::BoxCollider>();
        box->SetSize({210, 70, 0});
        tab->AddComponent<gui::Button>()->onClick.Add([self, i] {
            auto* p = self.get();
            if (!p) return;
            if (i == 0) p->OnClickSingleLeagueTab();
            if (i == 1) p->OnClickCountryRankingTab();
            if (i == 2) p->OnClickGlobalRankingTab();
        });
        AddLabel(tab, "Label", 200, 60, 4, {}, 26)->gameObject()->AddComponent<TibLabelParser>(tabIds[i]);
        auto* title = AddLabel(center, std::string("Title") + std::to_string(i), 400, 50, 3, {0, 360, 0}, 28);
        title->gameObject()->AddComponent<TibLabelParser>(tabIds[i]);
        page->_LeagueTitleObject[static_cast<std::size_t>(i)] = title->gameObject();
    }
    page->_CountryLeagueFlag = AddSprite(center, "CountryFlag", kFlags, "", 60, 40, 4, {0, 420, 0});

    BuildTable(center, "SingleTable", page->_SingleTable, page->_SingleSlotParent, page->_SingleScrollView,
               page->_SingleDragger);
    BuildTable(center, "CountryTable", page->_CountryTable, page->_CountrySlotParent,
               page->_CountryScrollView, page->_CountryDragger);
    BuildTable(center, "GlobalTable", page->_GlobalTable, page->_GlobalSlotParent, page->_GlobalScrollView,
               page->_GlobalDragger);
    page->_Single_MyInfoSlot = BuildMine(center, "SingleMine");
    page->_Country_MyInfoSlot = BuildMine(center, "CountryMine");
    page->_Global_MyInfoSlot = BuildMine(center, "GlobalMine");
    AddButton(bottom, "BtnFriendMatch", TextId("League_FriendMatch_001"), {0, 0, 0}, [self] {
        if (auto* p = self.get()) p->OnClickFriendMatchStart();
    });
    root->SetActive(true);
    return root;
}

GameObject* BuildMessage(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* p = MakePopupRoot<PopupMessage>(parent, PopupMessage::kTemplate, 600, 520, &frame);
    p->_Title = AddLabel(frame, "Title", 520, 60, 2, {0, 200, 0}, 34);
    p->_Message = AddLabel(frame, "Message", 520, 160, 2, {0, 90, 0});
    p->_ItemImage = AddSprite(frame, "ItemImage", kCommon, "", 64, 64, 2, {-150, -40, 0});
    p->_ItemKey = AddLabel(frame, "ItemKey", 200, 50, 2, {0, -40, 0});
    p->_Value = AddLabel(frame, "Value", 160, 50, 2, {170, -40, 0});
    engine::Ref<PopupMessage> self(p);
    AddButton(frame, "BtnOK", TextId("PopupCommon_OK"), {0, -190, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickedOK();
    });
    return Finish(p);
}

GameObject* BuildPostbox(GameObject* parent) {
    GameObject* frame = nullptr;
    auto* p = MakePopupRoot<PopupPostbox>(parent, PopupPostbox::kTemplate, 640, 720, &frame);
    engine::Ref<PopupPostbox> self(p);
    AddButton(frame, "BtnClose", TextId("PopupCommon_OK"), {0, -290, 0}, [self] {
        if (auto* popup = self.get()) popup->OnClickClose();
    });
    return Finish(p);
}

}  // namespace

void RegisterLeagueTemplates() {
    engine::Templates::Register(PopupLeagueResult::kTemplate, BuildResult);
    engine::Templates::Register(PopupElo::kTemplate, BuildElo);
    engine::Templates::Register(PopupLeagueRewardInfo::kTemplate, BuildRewardInfo);
    engine::Templates::Register(PopupLeagueProfile::kTemplate, BuildProfile);
    engine::Templates::Register(PopupLeagueProfile::kCardTileTemplate, BuildCardTile);
    engine::Templates::Register(UILeague::kRowTemplate, BuildRow);
    engine::Templates::Register(UILeague::kZoneTemplate, BuildZone);
    engine::Templates::Register(UILeague::kTemplate, BuildPage);
    engine::Templates::Register(PopupMessage::kTemplate, BuildMessage);
    engine::Templates::Register(PopupPostbox::kTemplate, BuildPostbox);
}
