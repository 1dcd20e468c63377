#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/gui/GuiMath.h"

class TibPolygon;

// A vertex marker of a polygon: its local position and colour. The polygon refills whenever the
// marker moves or its colour (or colour choice) changes.
class TibVertex : public engine::Component {
public:
    // The polygon this vertex belongs to: the one on its own object or the nearest above it.
    engine::Ref<TibPolygon> m_Polygon;
    gui::Color m_Color = gui::Color::White();
    // False takes the polygon's colour.
    bool m_Use_Color = true;

    gui::Color NowColor() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Refill();

    bool m_useColor = true;
    gui::Vector3 m_v3{};
    gui::Color m_rgba = gui::Color::White();
};
