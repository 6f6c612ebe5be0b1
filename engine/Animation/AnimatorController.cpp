/*
 * Registers the authored fields of a controller for loading and saving, then turns their names
 * into indices and hashes so that lookups by text are done once. Prepare takes the parameters
 * first, then each layer's states, default state and transitions, because the later steps look
 * names up in the earlier records. Clips met on the way are gathered in one shared list that
 * states and blend children index. A bad entry throws an AssetError giving its place, such as
 * layers[0].states[2].
 */
#include "engine/Animation/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Animation/AnimatorHash.h"
#include "engine/Assets/AssetError.h"
#include "engine/Assets/TypeBuilder.h"

namespace Engine {

// Lets a default be given as true or false as well as a number: true is read as 1, false as 0.
// Writing always gives the number, so true comes back out as 1. C++ requires the specialisation to
// be declared before its first use, hence its place above the Reflect functions.
template <>
struct FieldCodec<AnimatorController::DefaultValue> {
    static void Read(AnimatorController::DefaultValue& out, const nlohmann::json& v, ReadContext& ctx) {
        if (v.is_boolean())
            out.number = v.get<bool>() ? 1.0f : 0.0f;
        else
            out.number = Detail::ReadNumber(v, ctx);
    }
    static void Write(const AnimatorController::DefaultValue& value, nlohmann::json& out) { out = value.number; }
};

void AnimatorController::Parameter::Reflect(TypeBuilder<Parameter>& b) {
    b.Field("name", &Parameter::name);
    b.Field("type", &Parameter::type);
    b.Field("default", &Parameter::defaultValue);
}

void AnimatorController::Condition::Reflect(TypeBuilder<Condition>& b) {
    b.Field("parameter", &Condition::parameter);
    b.Field("mode", &Condition::mode);
    b.Field("threshold", &Condition::threshold);
}

void AnimatorController::Transition::Reflect(TypeBuilder<Transition>& b) {
    b.Field("from", &Transition::from);
    b.Field("to", &Transition::to);
    b.Field("conditions", &Transition::conditions);
    b.Field("exitTime", &Transition::exitTime);
    b.Field("duration", &Transition::duration);
    b.Field("offset", &Transition::offset);
}

void AnimatorController::BlendChild::Reflect(TypeBuilder<BlendChild>& b) {
    b.Field("clip", &BlendChild::clip);
    b.Field("threshold", &BlendChild::threshold);
}

void AnimatorController::State::Reflect(TypeBuilder<State>& b) {
    b.Field("name", &State::name);
    b.Field("tag", &State::tag);
    b.Field("clip", &State::clip);
    b.Field("blendParameter", &State::blendParameter);
    b.Field("blend", &State::blend);
    b.Field("speed", &State::speed);
    b.Field("speedParameter", &State::speedParameter);
    b.Field("loop", &State::loop);
}

void AnimatorController::Layer::Reflect(TypeBuilder<Layer>& b) {
    b.Field("name", &Layer::name);
    b.Field("weight", &Layer::weight);
    b.Field("defaultState", &Layer::defaultState);
    b.Field("states", &Layer::states);
    b.Field("transitions", &Layer::transitions);
    b.Field("anyStateTransitions", &Layer::anyStateTransitions);
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& b) {
    b.Field("parameters", &AnimatorController::parameters_);
    b.Field("layers", &AnimatorController::layers_);
}
TESSERA_CONTENT_NAME(AnimatorController, "Engine.AnimatorController");
TESSERA_ENUM(AnimatorController::ParameterType, "Float", "Int", "Bool", "Trigger");
TESSERA_ENUM(AnimatorController::ConditionMode, "If", "IfNot", "Greater", "Less", "Equals", "NotEqual");
TESSERA_ENUM(AnimatorController::LoopMode, "Clip", "Loop", "Once");

int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

namespace {

// Bools and triggers are tested with If and IfNot, floats and ints by order, and ints alone for
// equality, so Equals on a Float parameter is rejected.
bool FitsType(AnimatorController::ConditionMode mode, AnimatorController::ParameterType type) {
    using Mode = AnimatorController::ConditionMode;
    using Type = AnimatorController::ParameterType;
    switch (mode) {
        case Mode::If:
        case Mode::IfNot: return type == Type::Bool || type == Type::Trigger;
        case Mode::Greater:
        case Mode::Less: return type == Type::Float || type == Type::Int;
        case Mode::Equals:
        case Mode::NotEqual: return type == Type::Int;
    }
    return false;
}

[[noreturn]] void Fail(const std::string& asset, const std::string& where, const std::string& what) {
    throw AssetError(asset + ": " + where + ": " + what);
}

}  // namespace

void AnimatorController::Prepare() {
    if (prepared_) return;
    auto fail = [this](const std::string& where, const std::string& what) { Fail(AssetPath(), where, what); };

    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        Parameter& p = parameters_[i];
        const std::string where = "parameters[" + std::to_string(i) + "]";
        if (p.name.empty()) fail(where, "a parameter needs a name");
        p.hash = AnimatorHash(p.name);
        // Earlier parameters already have their hashes, so comparing with those before i covers
        // every pair. Two different names with one hash are refused too, since FindParameter could
        // never reach the second.
        for (std::size_t j = 0; j < i; ++j)
            if (parameters_[j].hash == p.hash) fail(where, "parameter \"" + p.name + "\" is declared twice");
    }
    auto parameterOfType = [&](const std::string& where, const std::string& name, bool floatOnly) {
        const int index = FindParameter(AnimatorHash(name));
        if (index < 0) Fail(AssetPath(), where, "no parameter named \"" + name + "\" is declared");
        if (floatOnly && parameters_[static_cast<std::size_t>(index)].type != ParameterType::Float)
            fail(where, "parameter \"" + name + "\" must be a float");
        return index;
    };

    // Starts the list afresh, so a run after Invalidate or after a throw does not keep old
    // entries.
    clips_.clear();
    auto clipIndex = [&](const std::string& where, const Ref<AnimationClip>& ref) {
        AnimationClip* clip = ref.Get();
        if (!clip) Fail(AssetPath(), where, "the clip is missing");
        clip->Prepare();
        // Clips are shared by pointer: states playing A, B and A again get indices 0, 1 and 0.
        auto it = std::find(clips_.begin(), clips_.end(), clip);
        if (it != clips_.end()) return static_cast<int>(it - clips_.begin());
        clips_.push_back(clip);
        return static_cast<int>(clips_.size() - 1);
    };

    if (layers_.empty()) fail("layers", "a controller needs at least one layer");
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        Layer& layer = layers_[li];
        const std::string lw = "layers[" + std::to_string(li) + "]";
        // The name must be settled before the states, whose full path hash includes it: an unnamed
        // first layer gives Base Layer.Idle, an unnamed third one Layer 2.Idle.
        if (layer.name.empty()) layer.name = li == 0 ? "Base Layer" : "Layer " + std::to_string(li);
        if (layer.states.empty()) fail(lw, "a layer needs at least one state");
        auto stateIndex = [&](const std::string& where, const std::string& name) {
            for (std::size_t s = 0; s < layer.states.size(); ++s)
                if (layer.states[s].name == name) return static_cast<int>(s);
            // Calls Fail directly rather than the fail lambda: Fail is marked noreturn, so this
            // lambda has no path that ends without a value.
            Fail(AssetPath(), where, "no state named \"" + name + "\" in layer \"" + layer.name + "\"");
        };

        for (std::size_t si = 0; si < layer.states.size(); ++si) {
            State& s = layer.states[si];
            const std::string sw = lw + ".states[" + std::to_string(si) + "]";
            if (s.name.empty()) fail(sw, "a state needs a name");
            for (std::size_t j = 0; j < si; ++j)
                if (layer.states[j].name == s.name) fail(sw, "state \"" + s.name + "\" is declared twice");
            s.nameHash = AnimatorHash(s.name);
            s.fullPathHash = AnimatorHash(layer.name + "." + s.name);
            s.tagHash = AnimatorHash(s.tag);
            s.speedParameterIndex = s.speedParameter.empty() ? -1 : parameterOfType(sw + ".speedParameter", s.speedParameter, true);
            const bool hasClip = s.clip.IsAssigned();
            // Equal truth values mean both or neither were given: a clip with two blend children
            // compares true with true and fails, and so does an empty state with false and false.
            if (hasClip == !s.blend.empty()) fail(sw, "a state plays either one clip or a blend of clips");
            bool clipLoops = false;
            if (hasClip) {
                s.clipIndex = clipIndex(sw + ".clip", s.clip);
                s.blendParameterIndex = -1;
                clipLoops = clips_[static_cast<std::size_t>(s.clipIndex)]->IsLooping();
            } else {
                if (s.blendParameter.empty()) fail(sw, "a blend needs a blendParameter");
                s.blendParameterIndex = parameterOfType(sw + ".blendParameter", s.blendParameter, true);
                for (std::size_t c = 0; c < s.blend.size(); ++c)
                    s.blend[c].clipIndex = clipIndex(sw + ".blend[" + std::to_string(c) + "].clip", s.blend[c].clip);
                // The looping flag comes from the child listed first, so it is read before
                // sorting. With thresholds 1, 0 and 0.5 it is the clip at 1 that decides, although
                // that child ends up last.
                clipLoops = clips_[static_cast<std::size_t>(s.blend.front().clipIndex)]->IsLooping();
                // Each child already carries its clipIndex, so sorting moves both together, and
                // children with equal thresholds keep their listed order.
                std::stable_sort(s.blend.begin(), s.blend.end(),
                                 [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
            }
            // Once wins over a looping clip, and Loop over one that does not loop; only Clip
            // consults the clip.
            s.loops = s.loop == LoopMode::Loop || (s.loop == LoopMode::Clip && clipLoops);
        }
        layer.defaultIndex = layer.defaultState.empty() ? 0 : stateIndex(lw + ".defaultState", layer.defaultState);

        auto prepareTransition = [&](Transition& t, const std::string& tw, bool any) {
            t.fromIndex = any ? -1 : stateIndex(tw + ".from", t.from);
            t.toIndex = stateIndex(tw + ".to", t.to);
            // An exit time of 0 counts as given; the default of -1 does not, and without
            // conditions nothing would then decide when to fire.
            if (t.conditions.empty() && t.exitTime < 0)
                fail(tw, "a transition needs conditions or an exit time");
            if (t.duration < 0) fail(tw + ".duration", "cannot be negative");
            for (std::size_t c = 0; c < t.conditions.size(); ++c) {
                Condition& cond = t.conditions[c];
                const std::string cw = tw + ".conditions[" + std::to_string(c) + "]";
                cond.parameterIndex = parameterOfType(cw, cond.parameter, false);
                if (!FitsType(cond.mode, parameters_[static_cast<std::size_t>(cond.parameterIndex)].type))
                    fail(cw, "this mode does not apply to parameter \"" + cond.parameter + "\"'s type");
            }
        };
        // Sized to the states so that a state without transitions has an empty list, and emptied
        // so that preparing again does not add the indices twice.
        layer.transitionsFrom.assign(layer.states.size(), {});
        for (std::size_t ti = 0; ti < layer.transitions.size(); ++ti) {
            prepareTransition(layer.transitions[ti], lw + ".transitions[" + std::to_string(ti) + "]", false);
            // Works only after prepareTransition, which sets fromIndex. Transitions 0 and 2
            // leaving state 1 give transitionsFrom[1] the list 0, 2, in declared order.
            layer.transitionsFrom[static_cast<std::size_t>(layer.transitions[ti].fromIndex)].push_back(static_cast<int>(ti));
        }
        for (std::size_t ti = 0; ti < layer.anyStateTransitions.size(); ++ti)
            prepareTransition(layer.anyStateTransitions[ti], lw + ".anyStateTransitions[" + std::to_string(ti) + "]", true);
    }
    // Set last, so a throw above leaves the controller unprepared and the next call checks it all
    // again.
    prepared_ = true;
}

}  // namespace Engine
