/*
 * Watches a marker for changes by comparing it each frame with the copy that Refill took last.
 * Awake finds the polygon; without one, Start and Update do nothing.
 */
#include "ui/TibVertex.h"

#include "engine/GameObject.h"
#include "ui/TibPolygon.h"

gui::Color TibVertex::NowColor() const {
    if (m_Use_Color) return m_Color;
    auto* polygon = m_Polygon.get();
    return polygon ? polygon->GetColor() : m_Color;
}

void TibVertex::Awake() {
    for (engine::GameObject* g = gameObject(); g; g = g->Parent())
        if (auto* polygon = g->GetComponent<TibPolygon>()) {
            m_Polygon = polygon;
            return;
        }
}

void TibVertex::Refill() {
    // The copies are renewed along with the invalidation; otherwise Update would refill again
    // every frame.
    m_v3 = transform().LocalPosition();
    m_rgba = m_Color;
    m_useColor = m_Use_Color;
    if (auto* polygon = m_Polygon.get()) polygon->Invalidate(false);
}

void TibVertex::Start() {
    if (m_Polygon) Refill();
}

void TibVertex::Update() {
    if (!m_Polygon) return;
    if (!(transform().LocalPosition() == m_v3) || !(m_Color == m_rgba) || m_Use_Color != m_useColor) Refill();
}
