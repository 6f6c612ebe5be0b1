/*
 * Ties the interface's enums and components to the strings they are known by in the type registry.
 * The one function runs straight through and keeps no state: first the enums, as pairs of name and
 * number, then the component classes under dotted names.
 */
#include "engine/UI/UiTypes.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputHandler.h"
#include "engine/UI/Outline.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/RectClip.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"

namespace Engine {

void RegisterUiTypes(TypeRegistry& r) {
    // The number of each name is written out, so a value changed in the enum must be changed here
    // too. The anchors run row by row, three to a row: MiddleRight is row 1, column 2, so 1 * 3 +
    // 2 = 5.
    r.AddEnumValues<TextAnchor>({{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                                 {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                                 {"LowerRight", 8}});
    r.AddEnumValues<CanvasScaler::ScaleMode>({{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    r.AddEnumValues<Image::FillMethod>({{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}});
    // `Overflow` names a value in both text enums; the template argument keeps the two lists
    // apart.
    r.AddEnumValues<Text::HorizontalOverflow>({{"Wrap", 0}, {"Overflow", 1}});
    r.AddEnumValues<Text::VerticalOverflow>({{"Truncate", 0}, {"Overflow", 1}});
    r.AddEnumValues<Button::Transition>({{"None", 0}, {"ColorTint", 1}});
    r.AddEnumValues<ScrollRect::MovementType>({{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});

    // The string is given apart from the class, so renaming a C++ class need not change its
    // registered name.
    r.Add<RectTransform>("Engine.RectTransform");
    r.Add<Canvas>("Engine.Canvas");
    r.Add<CanvasScaler>("Engine.CanvasScaler");
    r.Add<CanvasGroup>("Engine.CanvasGroup");
    r.Add<InputHandler>("Engine.InputHandler");
    r.Add<Image>("Engine.Image");
    r.Add<RawImage>("Engine.RawImage");
    r.Add<Text>("Engine.Text");
    r.Add<Outline>("Engine.Outline");
    r.Add<Button>("Engine.Button");
    r.Add<ScrollRect>("Engine.ScrollRect");
    r.Add<HorizontalLayoutGroup>("Engine.HorizontalLayoutGroup");
    r.Add<RectClip>("Engine.RectClip");
}

}  // namespace Engine
