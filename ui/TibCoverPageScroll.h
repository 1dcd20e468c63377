#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/gui/EventReceiver.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace gui {
class Panel;
class Texture;
class Widget;
}  // namespace gui

// One item of the ring: a child of the carousel and the widgets it draws with.
struct tUnitObject {
    engine::Ref<engine::GameObject> _go;
    engine::Ref<gui::Texture> _tex;
    engine::Ref<gui::Panel> _pnl;
    // The active widgets on the child and below it when Init ran, the child's own first, with
    // their depths at that moment.
    std::vector<engine::Ref<gui::Widget>> _listChildWidget;
    std::vector<int> _listChildWidgetInitialDepth;

    bool Valid() const { return _go.get() != nullptr; }
    // Its transform; null once the child is gone.
    engine::Transform* _trn() const;
};

// Lays the children of its object on a ring seen from the front: the current item faces the
// viewer at full size, its neighbours turn away smaller and fainter, items behind the ring are
// moved out of sight. Drags turn the ring; on release it snaps to an item or carries a flick on.
// Does nothing until its owner calls Init.
class TibCoverPageScroll : public engine::Component, public gui::EventReceiver {
public:
    using OnChangeFun = std::function<void(engine::GameObject* obj, int index)>;

    // ---- settings
    int m_iShowCnt = 3;
    bool m_bAlwaysMove = true;
    float m_fAngleX = 0, m_fAngleZ = 0;
    float m_fMoveX = 0, m_fMoveY = 0;
    float m_fLen = 1;
    int m_iDefaultCur = 0;
    float m_fMaxSize = 1, m_fMinSize = 0.5f;
    float m_fScrollSpeed = 0.2f;
    float m_fAngleToMove = 10;
    bool m_bLoop = false;
    bool m_bAutoScroll = false;
    float m_fAutoScrollSpeed = 50;
    float m_fMinAlpha = 1;
    bool m_bUsePanel = false;
    int m_iMinPanelDepth = 3;

    // Where hidden items are put.
    static constexpr engine::Vector3 outVec{0, 0, 999999.9f};

    OnChangeFun OnChange, OnDragFun, OnUpFun, OnStopFun;

    void Init();
    void SetCenter(int idx);
    void SetOnChangeFun(OnChangeFun f) { OnChange = std::move(f); }
    void SetOnDragFun(OnChangeFun f) { OnDragFun = std::move(f); }
    void SetOnUpFun(OnChangeFun f) { OnUpFun = std::move(f); }
    void SetOnStopFun(OnChangeFun f) { OnStopFun = std::move(f); }

    int NowCur() const { return m_iNowCur; }
    engine::Transform* NowTrans() const;
    int FrontCur() const;
    engine::Transform* FwdTrans() const;
    std::vector<engine::Transform*> GetChildList() const;

    void OnPress(bool isDown) override;
    void OnDrag(gui::Vector2 delta) override;
    // The same events forwarded from other objects.
    void Press(bool isDown) { OnPress(isDown); }
    void Drag(gui::Vector2 delta) { OnDrag(delta); }

    void CurUp();
    void CurDown();
    void ChangeDraw();

    void Update() override;

    // For tests and owners that read the ring's state.
    float LocationAngle() const { return m_fLocationAngle; }
    float AngleOne() const { return m_fAngleOne; }
    bool IsStopped() const { return m_bStop; }
    // The ring direction at a turn angle in degrees.
    engine::Vector3 Direction(float angle) const;

private:
    void Call(const OnChangeFun& f);
    void Place();
    void MoveToward(float target) { m_fLocationAngle += (target - m_fLocationAngle) * 0.3f; }
    // The index brought into 0..last: wrapped with looping, else clamped; true when it moved.
    bool BringIntoRange();

    bool inited_ = false;
    std::vector<tUnitObject> m_Units;
    int m_iChildCnt = 0, m_iMaxCur = 0, m_iNowCur = 0;
    float m_fLocationAngle = 0, m_fAngleAtPress = 0, m_fAngleOne = 10, m_fLowZ = 0, m_fLocationMove = 0;
    std::vector<int> m_DrawUnits;  // item index per ring slot, -1 for an empty slot
    bool m_bPress = false, m_bStartMove = false, m_bPlus = false, m_bStop = true, m_bAlwaysMoveCheck = false;
    int m_iNeedMinCnt = 5;
};
