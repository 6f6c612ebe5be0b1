/*
 * Registers the sample types' fields and enum names, so that content can refer to them by name.
 */
#include "Sample.h"

#include "Probe.h"
#include "engine/Assets/TypeBuilder.h"

namespace TestSupport {

TESSERA_REGISTER(Entry, _Key, _Weight, _Tags);
TESSERA_REGISTER(Sample, _Flag, _Number, _Ratio, _Label, _Mood, _OtherMood, _Size, _Offset, _Extra, _Turn, _Tint,
                 _Curve, _Range, _Steps, _Main, _Entries, _Template, _Next);
TESSERA_CONTENT_NAME(Sample, "Test.Sample");
// The values skip from 1 to 7, so a name's position cannot stand in for its number.
TESSERA_ENUM_VALUES(Mood, {"Calm", 0}, {"Busy", 1}, {"Angry", 7});

}  // namespace TestSupport
