# Sources compiled on their own in a batched build: their file-scope helpers or aliases share a name with a
# neighbour's. Included by the top-level CMakeLists.txt when TESSERA_UNITY is on.
set(TESSERA_UNITY_ALONE
  # Members of a pimpl whose types live in the file's anonymous namespace (-Wsubobject-linkage outside the main file).
  engine/Physics/PhysicsWorldBullet.cpp
  engine/Render/GlBackend.cpp
  # File-scope helpers of the same name as a neighbour's (Unsupported, WeightCase, Case, ModeCase, ExpectNear,
  # Unturned, HingePosition, Rope, Count).
  game/Ad/AdRectanglePopup.cpp
  tests/engine/Animation/LayerWeightTest.cpp
  tests/engine/Core/SettingsValidateTest.cpp
  tests/engine/Physics/RigidBodyTest.cpp
  tests/engine/Core/TransformTest.cpp
  tests/engine/Render/CameraTest.cpp
  tests/engine/Physics/PoseCacheTest.cpp
  tests/engine/Physics/JointProjectionTest.cpp
  tests/engine/Core/LifecycleOrderTest.cpp
)
foreach(src ${TESSERA_UNITY_ALONE})
  set_source_files_properties(${CMAKE_SOURCE_DIR}/${src} TARGET_DIRECTORY ${TESSERA_UNITY_TARGETS}
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
