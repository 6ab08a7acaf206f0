// StationLayout: where the seven stations stand in the main scene and where the camera looks at each.
// The order counter is the shop's counter; the six kitchen stations stand in a row behind the order
// viewpoint along a bench at z = -9, turned to face it (their fronts towards +z in the world), in the
// order of the cooking steps from the left of the screen to the right. Each kitchen viewpoint stands
// in front of its station, looking down on the bench.
#pragma once

#include <array>

#include "engine/math/vector3.h"

namespace content
{

class StationLayout
{
public:
    enum class STATION
    {
        MAKE_COLOR = 0,
        SQUEEZE_DOUGH = 1,
        OVEN_IN = 2,
        CHOOSE_FRUIT = 3,
        SQUEEZE_FILLING = 4,
        BOX_MACARON = 5,
    };
    static constexpr int KITCHEN_STATION_COUNT = 6;

    // The bench top (y) and the row (z); stations 7 apart, the first at x = 17.5.
    static constexpr float BENCH_TOP = 1.76f;
    static constexpr float BENCH_Z = -9.0f;
    static constexpr float STATION_SPACING = 7.0f;
    // Turned half round, so a station's own front (-z) faces the viewpoint.
    static constexpr engine::Vector3 STATION_EULER{0.0f, 180.0f, 0.0f};

    static constexpr engine::Vector3 VIEW_EULER{36.0f, 180.0f, 0.0f};
    static constexpr float VIEW_FIELD_OF_VIEW = 60.0f;

    static constexpr engine::Vector3 StationPosition(STATION _station)
    {
        return {17.5f - STATION_SPACING * static_cast<float>(_station), BENCH_TOP, BENCH_Z};
    }
    static constexpr engine::Vector3 ViewPosition(STATION _station)
    {
        return StationPosition(_station) + engine::Vector3(0.0f, 6.0f, 8.2f);
    }
};

}  // namespace content
