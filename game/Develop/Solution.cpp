/*
 * Judges timed strokes and moves them between JSON and memory; it works on what it is passed and
 * touches no component's state. Reading takes two passes: the shape of the JSON is tested first,
 * where the first error throws, then the finished strokes go through the same check that layouts
 * use, on looser terms for recordings. The check gathers its faults in a list, so a caller can
 * report all of them or just the first.
 */
#include "game/Develop/Solution.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::Develop {

TESSERA_REGISTER(Solution, _Strokes, _TimedFromPlay);
TESSERA_CONTENT_NAME(Solution, "Develop.Solution");
TESSERA_REGISTER(Solution::StrokeData, Frame, Points);

namespace {

// Six significant digits without trailing zeros, so a limit reads as 3.2 where std::to_string
// would give 3.200000.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

// An empty result means the strokes pass. Each stroke is compared only with the one before it,
// which is enough to keep the whole list in order. `field` just heads the places named in the
// faults, as in _Strokes[1].Frame.
std::vector<Solution::Fault> Solution::Check(const std::vector<StrokeData>& strokes, Use use, const std::string& field) {
    const std::size_t minPoints = use == Use::Layout ? 2 : 1;
    std::vector<Fault> faults;
    if (strokes.empty() && use == Use::Layout) faults.push_back({field, "holds no stroke (a solution needs at least one)"});
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const StrokeData& s = strokes[i];
        const std::string at = field + "[" + std::to_string(i) + "]";
        if (s.Frame < 0) faults.push_back({at + ".Frame", "is " + std::to_string(s.Frame) + ": frames count from 0"});
        // One finger: a stroke starts once the one before it has been released.
        if (i > 0) {
            const StrokeData& before = strokes[i - 1];
            // Point k is reached in frame Frame + k, so four points from frame 10 end in frame 13
            // and the next stroke may start at 14. The empty case is set apart because size() - 1
            // would wrap around on an unsigned zero.
            const long released = before.Frame + static_cast<long>(before.Points.empty() ? 0 : before.Points.size() - 1);
            if (s.Frame <= released)
                faults.push_back({at + ".Frame", "is " + std::to_string(s.Frame) +
                                                     ": strokes go in order, and the one before is released in frame " +
                                                     std::to_string(released)});
        }
        if (s.Points.size() < minPoints)
            faults.push_back({at + ".Points", "holds " + std::to_string(s.Points.size()) + " point" +
                                                  (s.Points.size() == 1 ? "" : "s") + ", fewer than " +
                                                  std::to_string(minPoints)});
        for (std::size_t k = 0; k < s.Points.size(); ++k) {
            const Engine::Vector2& p = s.Points[k];
            const std::string point = at + ".Points[" + std::to_string(k) + "]";
            // Comes before the view limits: comparisons with NaN are false, so NaN would slip past
            // them, and an infinite value would be reported twice.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                faults.push_back({point, "is not a finite point"});
                continue;
            }
            if (use != Use::Layout) continue;
            if (std::abs(p.x) > ViewHalfWidth)
                faults.push_back({point, "x " + Number(p.x) + " is outside the stage camera's view (" +
                                             Number(-ViewHalfWidth) + " to " + Number(ViewHalfWidth) + ")"});
            if (std::abs(p.y) > ViewHalfHeight)
                faults.push_back({point, "y " + Number(p.y) + " is outside the stage camera's view (" +
                                             Number(-ViewHalfHeight) + " to " + Number(ViewHalfHeight) + ")"});
        }
    }
    return faults;
}

std::vector<Solution::StrokeData> Solution::ReadStrokes(const nlohmann::json& doc, const std::string& where) {
    auto fail = [&](const std::string& at, const std::string& why) {
        return std::runtime_error(where + ": " + at + (at.empty() ? "" : ": ") + why);
    };
    // The order of these tests matters: operator[] on a const json needs a key that exists.
    if (!doc.is_object() || !doc.contains("strokes") || !doc["strokes"].is_array())
        throw fail("", "expected {\"strokes\": [{\"Frame\": F, \"Points\": [[x, y], ...]}, ...]}");
    std::vector<StrokeData> strokes;
    const nlohmann::json& list = doc["strokes"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "strokes[" + std::to_string(i) + "]";
        const nlohmann::json& s = list[i];
        if (!s.is_object()) throw fail(at, "expected {\"Frame\": F, \"Points\": [[x, y], ...]}");
        // Done before the required fields are looked for, so a misspelled "frame" is named as
        // unknown and not reported as a missing Frame.
        for (auto& [key, value] : s.items())
            if (key != "Frame" && key != "Points") throw fail(at, "unknown field \"" + key + "\" (a stroke has Frame and Points)");
        // The bounds fit an int, which keeps the get<int> below exact. Negative frames within them
        // pass here and are turned down by Check. A value written as 3.0 is a float to the parser
        // and fails.
        if (!s.contains("Frame") || !s["Frame"].is_number_integer() || s["Frame"].get<long long>() < -1'000'000'000 ||
            s["Frame"].get<long long>() > 1'000'000'000)
            throw fail(at + ".Frame", "needs a whole number of frames");
        if (!s.contains("Points") || !s["Points"].is_array()) throw fail(at + ".Points", "needs a list of [x, y] points");
        StrokeData stroke;
        stroke.Frame = s["Frame"].get<int>();
        const nlohmann::json& points = s["Points"];
        for (std::size_t k = 0; k < points.size(); ++k) {
            const nlohmann::json& p = points[k];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                throw fail(at + ".Points[" + std::to_string(k) + "]", "needs [x, y] in world units");
            stroke.Points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        strokes.push_back(std::move(stroke));
    }
    const std::vector<Fault> faults = Check(strokes, Use::Recording, "strokes");
    if (!faults.empty()) throw fail(faults.front().field, faults.front().reason);
    return strokes;
}

std::string Solution::WriteStrokes(const std::vector<StrokeData>& strokes) {
    // Four decimals as the recorder keeps them, so the text reads back to the same floats.
    auto number = [](float v) { return nlohmann::json(std::round(static_cast<double>(v) * 1e4) / 1e4); };
    // The outer text is joined by hand to get one stroke a line, while dump() writes the points. A
    // coordinate that is not finite is dumped as null, which ReadStrokes refuses.
    std::string out = "{\"strokes\": [";
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        nlohmann::json points = nlohmann::json::array();
        for (const Engine::Vector2& p : strokes[i].Points) points.push_back({number(p.x), number(p.y)});
        out += (i ? ",\n  " : "\n  ");
        out += "{\"Frame\": " + std::to_string(strokes[i].Frame) + ", \"Points\": " + points.dump() + "}";
    }
    out += strokes.empty() ? "]}\n" : "\n]}\n";
    return out;
}

}  // namespace Tessera::Develop
