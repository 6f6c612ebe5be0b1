/*
 * Tells the type registry about the drawing components, the mesh and material assets and their
 * enums, pairing each class with a string such as "Engine.Camera". Fields that hold file paths are
 * marked by field name, after their own type has been added.
 */
#include "engine/Render/RenderTypes.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Render/Camera.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshFilter.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextMesh.h"
#include "engine/Render/TrailRenderer.h"

namespace Engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    // The names come without numbers, so their order has to follow the enumerators.
    registry.AddEnum<Camera::ClearFlags>({"Skybox", "SolidColor", "Depth", "Nothing"});
    registry.Add<Mesh>("Engine.Mesh");
    registry.Add<Material>("Engine.Material");
    registry.MarkFile<Material>("_Shader", FileKind::Shader);
    registry.MarkFile<Material>("_MainTex", FileKind::Picture);
    registry.Add<Camera>("Engine.Camera");
    registry.Add<MeshFilter>("Engine.MeshFilter");
    registry.AddEnum<MeshFilter::Shape>({"None", "Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"});
    registry.Add<MeshRenderer>("Engine.MeshRenderer");
    registry.Add<SkinnedMeshRenderer>("Engine.SkinnedMeshRenderer");
    registry.Add<SpriteRenderer>("Engine.SpriteRenderer");
    // This string has to match the field name SpriteRenderer registers; the compiler does not
    // compare them.
    registry.MarkFile<SpriteRenderer>("_Sprite", FileKind::Picture);
    registry.Add<TrailRenderer>("Engine.TrailRenderer");
    registry.Add<LineRenderer>("Engine.LineRenderer");
    registry.Add<TextMesh>("Engine.TextMesh");
    // TextMesh splits the anchor value into a column (value % 3) and a row (value / 3), so this
    // order forms a grid: MiddleCenter is 4, column 1, row 1.
    registry.AddEnum<TextMesh::Anchor>({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
    registry.AddEnum<TextMesh::Alignment>({"Left", "Center", "Right"});
    registry.Add<ParticleSystem>("Engine.ParticleSystem");
    registry.AddEnum<ParticleSystem::Shape>({"Cone", "Sphere", "Box"});
    registry.AddEnum<ParticleSystem::SimulationSpace>({"Local", "World"});
}

}  // namespace Engine
