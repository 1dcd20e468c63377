/*
 * Turns a row of children into a rotating ring. Init records the children and sizes the ring, and
 * ChangeDraw assigns an item index to each slot around the current item. Presses, drags and CurUp
 * or CurDown only set flags and queue an angle. Update then places the items, applies the queued
 * angle, moves the current index on whole slots and eases the ring to rest after release. The
 * location angle is the current item's offset from the front, in degrees; a negative one brings
 * the next index closer.
 */
#include "ui/TibCoverPageScroll.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Texture.h"
#include "engine/gui/Widget.h"

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace

engine::Transform* tUnitObject::_trn() const {
    auto* go = _go.get();
    return go ? &go->transform() : nullptr;
}

// Angle 0 without tilt gives (0, 0, 1), the front, and 90 gives (1, 0, 0), the side. The roll
// comes last and leaves z alone, so depth depends only on the ring angle and the tilt.
engine::Vector3 TibCoverPageScroll::Direction(float angle) const {
    // Forward, turned about the up axis by the ring angle.
    const float a = angle * kDegToRad;
    float x = std::sin(a), y = 0.0f, z = std::cos(a);
    // Tilt about the horizontal axis.
    const float ax = m_fAngleX * kDegToRad;
    // Both results need the old y and z, so they go to new variables before either is overwritten.
    const float y1 = y * std::cos(ax) - z * std::sin(ax);
    const float z1 = y * std::sin(ax) + z * std::cos(ax);
    y = y1;
    z = z1;
    // Roll about the viewing axis.
    const float az = m_fAngleZ * kDegToRad;
    const float x2 = x * std::cos(az) - y * std::sin(az);
    const float y2 = x * std::sin(az) + y * std::cos(az);
    return {x2, y2, z};
}

// Child count, widgets and depths are captured here, so it must run again after children are added
// or removed.
void TibCoverPageScroll::Init() {
    auto* self = gameObject();
    m_Units.clear();
    m_iChildCnt = self->ChildCount();
    m_iMaxCur = m_iChildCnt - 1;
    for (int i = 0; i < m_iChildCnt; ++i) {
        engine::GameObject* child = self->GetChild(i);
        tUnitObject unit;
        unit._go = child;
        // Items start out of sight; Place brings in those that have a slot on the front half.
        child->transform().SetPosition(outVec);
        unit._tex = child->GetComponent<gui::Texture>();
        // The child's own widgets come first in the walk.
        for (gui::Widget* w : child->GetComponentsInChildren<gui::Widget>(false)) {
            // The two lists are filled together, as Place pairs a widget with its initial depth by
            // position.
            unit._listChildWidget.emplace_back(w);
            unit._listChildWidgetInitialDepth.push_back(w->Depth());
        }
        if (m_bUsePanel) unit._pnl = child->GetComponent<gui::Panel>();
        m_Units.push_back(std::move(unit));
    }
    // The upper limit comes first: without children the last index is -1, and the second check
    // then lifts the result to 0.
    if (m_iDefaultCur > m_iMaxCur) m_iDefaultCur = m_iMaxCur;
    if (m_iDefaultCur < 0) m_iDefaultCur = 0;
    m_iNowCur = m_iDefaultCur;
    // The count is made odd so that one item can stand in the middle with equal numbers on both
    // sides. A setting of 3 gives 5 slots 72 degrees apart; 4 becomes 5 and gives 9 slots 40
    // degrees apart.
    if (m_iShowCnt < 3) m_iShowCnt = 3;
    if (m_iShowCnt % 2 == 0) ++m_iShowCnt;
    m_iNeedMinCnt = 2 * m_iShowCnt - 1;
    m_fAngleOne = 360.0f / static_cast<float>(m_iNeedMinCnt);
    // The depth of a direct neighbour of the front, about 0.309 for 72 degrees without tilt. Place
    // treats it as the point of minimum size and alpha.
    m_fLowZ = Direction(m_fLocationAngle - m_fAngleOne).z;
    m_DrawUnits.assign(static_cast<std::size_t>(m_iNeedMinCnt), -1);
    inited_ = true;
    ChangeDraw();
}

void TibCoverPageScroll::ChangeDraw() {
    if (!inited_) return;
    for (int i = 0; i < m_iNeedMinCnt; ++i) {
        // The current item takes the middle slot. With 3 shown, 5 children and item 0 current, the
        // slots get -2 to 2, which looping turns into 3, 4, 0, 1, 2. Without looping the first two
        // stay empty.
        int index = m_iNowCur - m_iShowCnt + 1 + i;
        if (m_bLoop && m_iChildCnt > 0) {
            if (index < 0)
                index += m_iChildCnt;
            else if (index > m_iMaxCur)
                index -= m_iChildCnt;
        }
        m_DrawUnits[static_cast<std::size_t>(i)] = (index >= 0 && index <= m_iMaxCur) ? index : -1;
    }
    Call(OnChange);
}

void TibCoverPageScroll::Call(const OnChangeFun& f) {
    if (!f) return;
    engine::GameObject* obj = nullptr;
    // An index outside the items is still passed on, with a null object.
    if (m_iNowCur >= 0 && m_iNowCur < m_iChildCnt)
        obj = m_Units[static_cast<std::size_t>(m_iNowCur)]._go.get();
    f(obj, m_iNowCur);
}

// The index is not clamped here. Called before Init, it only sets the default, which Init then
// clamps, though the stop callback runs at once.
void TibCoverPageScroll::SetCenter(int idx) {
    m_iDefaultCur = idx;
    m_iNowCur = idx;
    ChangeDraw();
    Call(OnStopFun);
}

engine::Transform* TibCoverPageScroll::NowTrans() const {
    if (m_iNowCur < 0 || m_iNowCur >= m_iChildCnt) return nullptr;
    return m_Units[static_cast<std::size_t>(m_iNowCur)]._trn();
}

int TibCoverPageScroll::FrontCur() const {
    const float half = m_fAngleOne / 2;
    int index = m_iNowCur;
    // Past half a slot a neighbour is nearer the front: at -40 degrees with 72 per slot, the next
    // item is only 32 away.
    if (!(m_fLocationAngle > -half && m_fLocationAngle < half)) index += m_fLocationAngle < 0 ? 1 : -1;
    if (index < 0)
        index += m_iChildCnt;
    else if (index > m_iMaxCur)
        index -= m_iChildCnt;
    return index;
}

engine::Transform* TibCoverPageScroll::FwdTrans() const {
    const int index = FrontCur();
    if (index < 0 || index >= m_iChildCnt) return nullptr;
    return m_Units[static_cast<std::size_t>(index)]._trn();
}

std::vector<engine::Transform*> TibCoverPageScroll::GetChildList() const {
    std::vector<engine::Transform*> list;
    for (const auto& unit : m_Units) list.push_back(unit._trn());
    return list;
}

void TibCoverPageScroll::OnPress(bool isDown) {
    m_bPress = isDown;
    if (isDown) {
        m_fAngleAtPress = 0;
        m_bStartMove = true;
        return;
    }
    // Any drag left in the sum counts as a flick, which Update carries on to a full slot.
    if (m_bAlwaysMove && m_fAngleAtPress != 0) m_bAlwaysMoveCheck = true;
    Call(OnUpFun);
}

// The angle is only queued here and applied by the next Update. The press sum covers the latest
// direction only: steps of 5, 4 and -2 leave -2, not 7.
void TibCoverPageScroll::OnDrag(gui::Vector2 delta) {
    const float d = delta.x * m_fScrollSpeed;
    m_fLocationMove += d;
    if ((d >= 0 && m_bPlus) || (d < 0 && !m_bPlus)) {
        m_fAngleAtPress += d;
    } else {
        m_bPlus = d >= 0;
        m_fAngleAtPress = d;
    }
    if (m_bPress) {
        m_bStop = false;
        Call(OnDragFun);
    }
}

// Ignored while the ring is turning. Half a slot is just enough for Update to carry on to the next
// item; at the last one a quarter falls short, so the ring swings out and springs back.
void TibCoverPageScroll::CurUp() {
    if (!m_bStop) return;
    m_bStop = false;
    m_bStartMove = true;
    m_fLocationMove -= m_iNowCur >= m_iMaxCur ? m_fAngleOne / 4 : m_fAngleOne / 2;
}

void TibCoverPageScroll::CurDown() {
    if (!m_bStop) return;
    m_bStop = false;
    m_bStartMove = true;
    m_fLocationMove += m_iNowCur <= 0 ? m_fAngleOne / 4 : m_fAngleOne / 2;
}

void TibCoverPageScroll::Place() {
    tUnitObject* front = nullptr;
    float frontZ = -1;
    std::vector<tUnitObject*> placed;
    for (int i = 0; i < m_iNeedMinCnt; ++i) {
        const int index = m_DrawUnits[static_cast<std::size_t>(i)];
        if (index < 0 || index >= m_iChildCnt) continue;
        tUnitObject& unit = m_Units[static_cast<std::size_t>(index)];
        engine::Transform* trn = unit._trn();
        if (!trn) continue;
        // Slot m_iShowCnt - 1 is the middle one and has no offset of its own.
        const float a = m_fLocationAngle + m_fAngleOne * static_cast<float>(i - (m_iShowCnt - 1));
        const engine::Vector3 d = Direction(a);
        if (d.z < 0) {
            trn->SetPosition(outVec);
            continue;
        }
        trn->SetPosition({d.x * m_fLen + m_fMoveX, d.y * m_fLen + m_fMoveY, d.z * m_fLen});
        // 1 at full depth and 0 at a neighbour's resting place. Items farther round go below 0 and
        // shrink under the minimum size, which is why the size is checked for zero.
        const float t = (d.z - m_fLowZ) / (1 - m_fLowZ);
        const float size = m_fMinSize + (m_fMaxSize - m_fMinSize) * t;
        if (size <= 0) {
            trn->SetPosition(outVec);
            continue;
        }
        if (m_bUsePanel) {
            if (d.z > frontZ) {
                frontZ = d.z;
                front = &unit;
            }
            placed.push_back(&unit);
        } else if (auto* tex = unit._tex.get()) {
            tex->SetAlpha(m_fMinAlpha + (1 - m_fMinAlpha) * t);
            // Nearer items get higher depths: 1000 at the front and 309 for a neighbour at 72
            // degrees, without tilt.
            tex->SetDepth(static_cast<int>(d.z * 1000));
            for (std::size_t k = 0; k < unit._listChildWidget.size(); ++k)
                if (auto* w = unit._listChildWidget[k].get())
                    w->SetDepth(tex->Depth() + unit._listChildWidgetInitialDepth[k]);
        }
        trn->SetLocalScale({size, size, 1});
    }
    // Needs a second pass, because the front item is known only once all slots have been placed.
    if (m_bUsePanel && front) {
        for (tUnitObject* unit : placed)
            if (auto* panel = unit->_pnl.get())
                panel->SetDepth(unit == front ? m_iMinPanelDepth + 1 : m_iMinPanelDepth);
    }
}

bool TibCoverPageScroll::BringIntoRange() {
    // Without children the wrapping loops below would add 0 for ever.
    if (m_iChildCnt <= 0) return false;
    if (m_iNowCur >= 0 && m_iNowCur <= m_iMaxCur) return false;
    if (m_bLoop) {
        while (m_iNowCur < 0) m_iNowCur += m_iChildCnt;
        while (m_iNowCur > m_iMaxCur) m_iNowCur -= m_iChildCnt;
    } else {
        m_iNowCur = m_iNowCur < 0 ? 0 : m_iMaxCur;
    }
    return true;
}

void TibCoverPageScroll::Update() {
    if (!inited_ || m_iChildCnt <= 0) return;
    const float half = m_fAngleOne / 2;

    // Placing comes first, so the items show the angle and slots left by the previous frame.
    Place();

    if (m_bAutoScroll) m_fLocationAngle += m_fAutoScrollSpeed * engine::Time::DeltaTime();
    m_fLocationAngle += m_fLocationMove;
    m_fLocationMove = 0;

    bool atFirst = false, atLast = false;
    if (!m_bLoop) {
        if (m_iNowCur <= 0) {
            atFirst = true;
            // Held just under half a slot, the angle always eases back to the end item instead of
            // stepping past it.
            if (m_fLocationAngle > half - 0.1f) m_fLocationAngle = half - 0.1f;
            m_bAlwaysMoveCheck = false;
        }
        if (m_iNowCur >= m_iMaxCur) {
            atLast = true;
            if (m_fLocationAngle < -(half - 0.1f)) m_fLocationAngle = -(half - 0.1f);
            m_bAlwaysMoveCheck = false;
        }
    }

    bool changed = false;
    // Whole slots become index steps: -80 degrees with 72 per slot becomes -8 and the next item.
    while (m_fLocationAngle < -m_fAngleOne) {
        m_fLocationAngle += m_fAngleOne;
        ++m_iNowCur;
        changed = true;
    }
    while (m_fLocationAngle > m_fAngleOne) {
        m_fLocationAngle -= m_fAngleOne;
        --m_iNowCur;
        changed = true;
    }

    bool outOfRange = false;
    if (!m_bPress && !m_bAutoScroll) {
        bool settled = false;
        const float pressed = std::fabs(m_fAngleAtPress);
        // A drag of at least m_fAngleToMove but no more than half a slot decides by direction: -15
        // degrees goes on to the next item although it is still far from halfway. A ring turned
        // the other way returns to its current item.
        if (!(atFirst && atLast) && m_bStartMove && m_fAngleToMove <= pressed && pressed <= half &&
            !m_bAlwaysMoveCheck) {
            if (m_fAngleAtPress > 0) {
                MoveToward((atFirst || m_fLocationAngle < 0) ? 0 : m_fAngleOne);
            } else if (m_fAngleAtPress < 0) {
                MoveToward((atLast || m_fLocationAngle >= 0) ? 0 : -m_fAngleOne);
            }
            const float size = std::fabs(m_fLocationAngle);
            if (size < 0.1f || size > m_fAngleOne - 1) m_bStartMove = false;
        } else {
            m_bStartMove = false;
            m_fAngleAtPress = 0;
            if (m_bAlwaysMoveCheck) {
                MoveToward(m_fLocationAngle < 0 ? -m_fAngleOne : m_fAngleOne);
            } else if (std::fabs(m_fLocationAngle) < 0.1f) {
                m_fLocationAngle = 0;
                settled = true;
            } else {
                // Without a deciding drag the nearer slot wins: with 72 per slot, 40 degrees goes
                // on and 30 goes back.
                const float sign = m_fLocationAngle < 0 ? -1.0f : 1.0f;
                MoveToward(std::fabs(m_fLocationAngle) >= half ? sign * m_fAngleOne : 0.0f);
            }
        }
        // Easing covers 30 percent of the remaining way per frame and would only creep up on the
        // slot, so the last degree is skipped: -71.5 becomes 0 on the next item. An index already
        // stepped in this frame is not stepped again.
        const float size = std::fabs(m_fLocationAngle);
        if (!changed && m_fAngleOne - 1 < size && size <= m_fAngleOne) {
            m_bAlwaysMoveCheck = false;
            m_iNowCur += m_fLocationAngle < 0 ? 1 : -1;
            m_fLocationAngle = 0;
            changed = true;
        }
        // The flag keeps the stop callback to one call per turn, though a ring at rest settles in
        // each frame.
        if (settled && !m_bStop) {
            m_bStop = true;
            // The callback always receives an item of the ring.
            outOfRange = BringIntoRange();
            Call(OnStopFun);
            engine::Log::Info(" fwd Cur " + std::to_string(FrontCur()) + " " + std::to_string(m_iNowCur));
        }
    }

    if (changed) {
        if (!m_bPress) m_fAngleAtPress = 0;
        // BringIntoRange stands first so that it always runs; after the || a true flag would skip
        // it.
        outOfRange = BringIntoRange() || outOfRange;
        // An index held at an end without looping does not redraw the ring.
        if (m_bLoop || !outOfRange) ChangeDraw();
    }
}
