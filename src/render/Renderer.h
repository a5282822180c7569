#pragma once
// Renderer: draws a world's shapes (Engine::Shape) from a camera view: for the opaque shapes one
// instanced draw call per kind and level of detail (ShapeBatches orders them), one for all the blob
// shadows, one per kind for the translucent ones.
//
// Needs a current OpenGL 3.3 core context (OpenGL ES 3.0 in the browser, Gl.h) from construction to
// destruction (it owns GL objects); main thread only. Draw reads the world and never changes it; it
// draws into the bound framebuffer over the whole `view.viewport`. The buffers it keeps grow to the
// busiest frame and are reused, so a steady scene allocates nothing per frame.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Shape.h"
#include "render/CameraView.h"
#include "render/Gl.h"
#include "render/RenderStyle.h"
#include "render/ShapeBatches.h"
#include "render/ShapeMeshes.h"

namespace Engine {
class World;
}

namespace Cradlewick::Render {

class ShaderProgram;

struct FrameStats {
    int drawCalls = 0;
    std::size_t instances = 0;
    std::size_t shadows = 0;
    std::size_t culled = 0;  // shapes outside the view, not drawn
};

class Renderer {
public:
    // The renderer, or null with the driver's reason in `error` when it refuses a shader.
    static std::unique_ptr<Renderer> Create(std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the background and draws the world's shapes.
    FrameStats Draw(const Engine::World& world, const CameraView& view);
    // Clears to the background only (no camera to draw from).
    void Clear(const Engine::Vec2& viewport);
    // A frame's floor, for measuring what the scene costs above it: clears, then covers the viewport
    // with one quad drawn by the shapes' own shader and state. One draw call.
    FrameStats DrawBare(const Engine::Vec2& viewport);

    RenderStyle& Style() { return _style; }
    const ShapeBatches& Batches() const { return _batches; }

private:
    Renderer(std::unique_ptr<ShaderProgram> shapeProgram, std::unique_ptr<ShaderProgram> shadowProgram);

    struct KindMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };

    void Upload();
    void SetOpaqueState();
    void UseShapeProgram(const Engine::Mat4& viewProjection, const Engine::Vec3& camera);
    // Draws each kind's instances [offset, offset + count), the first `fine` of them from the fine mesh.
    int DrawShapes(const std::array<std::size_t, Engine::kShapeKindCount>& offsets,
                   const std::array<std::size_t, Engine::kShapeKindCount>& counts,
                   const std::array<std::size_t, Engine::kShapeKindCount>& fine, const CameraView& view);
    int DrawInstances(const KindMesh& mesh, std::size_t first, std::size_t count);
    int DrawShadows(const CameraView& view);
    static void PointInstanceAttributes(std::size_t firstInstance);

    RenderStyle _style;
    ShapeBatches _batches;
    std::unique_ptr<ShaderProgram> _shapeProgram;
    std::unique_ptr<ShaderProgram> _shadowProgram;
    std::array<std::array<KindMesh, kMeshDetailCount>, Engine::kShapeKindCount> _meshes{};
    KindMesh _shadowMesh{};
    GLuint _instanceBuffer = 0;
    GLuint _shadowBuffer = 0;
    std::size_t _instanceCapacity = 0;
    std::size_t _shadowCapacity = 0;
    std::vector<ShapeInstance> _staging;  // the frame's instances, opaque kinds then translucent kinds
    std::array<std::size_t, Engine::kShapeKindCount> _opaqueOffset{}, _opaqueCount{}, _opaqueFine{};
    std::array<std::size_t, Engine::kShapeKindCount> _translucentOffset{}, _translucentCount{};
};

}  // namespace Cradlewick::Render
