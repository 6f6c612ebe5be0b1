// A stage layout's own proof that it can be won: timed cut strokes in world points on the play plane,
// played by the developer tools and checked with the content. The game itself never reads it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Component.h"
#include "engine/Math/Math.h"

namespace Tessera::Develop {

class Solution : public Engine::Component {
    TESSERA_TYPE(Solution);

public:
    // One drag: pressed at the first point in frame `Frame` (counted from the first frame in `Play`), moved
    // to the next point every frame, released at the last.
    struct StrokeData {
        TESSERA_TYPE(StrokeData);
        int Frame = 0;
        std::vector<Engine::Vector2> Points;
    };

    // The part of the play plane the stage camera shows, which every solution point must lie in.
    static constexpr float ViewHalfWidth = 3.2f;
    static constexpr float ViewHalfHeight = 5.7f;

    struct Fault {
        std::string field;  // "_Strokes[1].Points[0]"
        std::string reason;
    };
    // What keeps `strokes` from being played by one finger: none at all, frames below 0 or out of order
    // (each starts after the one before is released), points that are not finite. A layout's solution
    // must also draw (two points or more a stroke) inside the stage camera's view; a recorded play may
    // hold taps and touch the screen's edges.
    enum class Use { Layout, Recording };
    static std::vector<Fault> Check(const std::vector<StrokeData>& strokes, Use use = Use::Layout,
                                    const std::string& field = "_Strokes");

    // The stroke file format, {"strokes": [{"Frame": F, "Points": [[x, y], ...]}]}: read (a fault throws
    // std::runtime_error with the place and the reason, after `where`) and written, one stroke a line.
    static std::vector<StrokeData> ReadStrokes(const nlohmann::json& doc, const std::string& where);
    static std::string WriteStrokes(const std::vector<StrokeData>& strokes);

    const std::vector<StrokeData>& Strokes() const { return _Strokes; }
    void SetStrokes(std::vector<StrokeData> strokes) { _Strokes = std::move(strokes); }
    // What the strokes are timed against. A stage lives from the frame it opens, behind a panel too, so a
    // play that starts after one cuts that much sooner; unless what the cuts wait for moves only in play
    // (a platform), which this marks.
    bool TimedFromPlay() const { return _TimedFromPlay; }

private:
    std::vector<StrokeData> _Strokes;
    bool _TimedFromPlay = false;
};

}  // namespace Tessera::Develop
