/*
 * Draws a frame of instanced shapes and blob shadows with two shader programs. Draw has the
 * batches gathered from the world, packs them into one instance buffer, then draws opaque shapes,
 * shadows and translucent shapes in that order. Upload records where each kind's instances begin,
 * and DrawShapes passes those offsets on to DrawInstances, which points the mesh's attributes at
 * them. The vertex arrays are built once in the constructor, while the instance and shadow buffers
 * are refilled as frames are drawn. An OpenGL context has to be current from Create to
 * destruction.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "render/ShaderProgram.h"
#include "render/ShapeMeshes.h"

namespace Cradlewick::Render {

using Engine::ShapeKind;

namespace {

// Lit per vertex: the shapes are low-poly and flat-faced, and a software renderer spends its time on
// fragments, so the fragment shader only adds the belt's stripes and the floors' checker.
constexpr const char* kShapeVertex = R"(layout(location = 0) in vec3 aScaled;
layout(location = 1) in vec3 aRounded;
layout(location = 2) in vec3 aNormal;
layout(location = 3) in vec4 iColumn0;
layout(location = 4) in vec4 iColumn1;
layout(location = 5) in vec4 iColumn2;
layout(location = 6) in vec4 iColumn3;
layout(location = 7) in vec4 iSize;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iStripes;
uniform mat4 uViewProjection;
uniform int uRounding;  // 0 none, 1 bevel, 2 capsule (ShapeMeshes.h)
uniform float uBevel;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCamera;
out vec4 vColor;
out float vStripe;        // stripe coordinate along local z, in stripes
out float vStripeWeight;  // 1 on top faces of striped shapes
out vec2 vChecker;        // checker coordinate across local x and z, in tiles
flat out float vCheckerShade;  // the shade of every other tile (0: no checker)
void main() {
    vec3 halfSize = iSize.xyz * 0.5;
    float r = 0.0;
    if (uRounding == 1) r = min(uBevel, 0.4 * min(halfSize.x, min(halfSize.y, halfSize.z)));
    if (uRounding == 2) { r = min(halfSize.x, halfSize.z); halfSize.y = max(halfSize.y, r); }
    vec3 local = aScaled * (halfSize - r) + aRounded * r;
    vec3 normal = uRounding == 0 ? aNormal / max(halfSize, vec3(1e-4)) : aNormal;
    if (uRounding == 2) {
        local.xz = aRounded.xz * halfSize.xz;
        normal = aNormal / max(vec3(halfSize.x, r, halfSize.z), vec3(1e-4));
    }
    mat3 rotation = mat3(iColumn0.xyz, iColumn1.xyz, iColumn2.xyz);
    vec3 world = rotation * local + iColumn3.xyz;
    vec3 n = normalize(rotation * normal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    float rim = pow(1.0 - max(dot(n, normalize(uCamera - world)), 0.0), 3.0) * 0.10;
    vColor = vec4(iColor.rgb * (ambient + uLightColor * diffuse) + rim, iColor.a);
    vStripe = local.z * iStripes.y - iStripes.x;
    vStripeWeight = iStripes.y > 0.0 && n.y > 0.5 ? 1.0 : 0.0;
    vCheckerShade = iStripes.z > 0.0 ? iSize.w : 0.0;
    vChecker = (local.xz / max(iSize.xz, vec2(1e-4)) + 0.5) * iStripes.zw;
    // A side face lies on the edge of its tiles: kept inside them, so it takes the tint of the tile it closes.
    if (abs(aNormal.x) > 0.5) vChecker.x = clamp(vChecker.x, 0.5, iStripes.z - 0.5);
    if (abs(aNormal.z) > 0.5) vChecker.y = clamp(vChecker.y, 0.5, iStripes.w - 0.5);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kShapeFragment = R"(in vec4 vColor;
in float vStripe;
in float vStripeWeight;
in vec2 vChecker;
flat in float vCheckerShade;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (vCheckerShade > 0.0) {
        vec2 cell = floor(vChecker);
        if (mod(cell.x + cell.y, 2.0) > 0.5) color.rgb *= vCheckerShade;
    }
    if (vStripeWeight > 0.5) {
        float t = fract(vStripe);
        float w = fwidth(vStripe);
        float band = smoothstep(0.5 - w, 0.5 + w, t) - smoothstep(1.0 - w, 1.0, t);
        color.rgb *= mix(1.0, 0.82, band);
    }
    fragColor = color;
}
)";

// Lays the flat footprint on the floor: iDisc.xy is the centre in world x and z, and iAxes holds
// the two ground vectors that the corner's x and z are multiplied by, so a blob can be stretched
// and turned. vOffset stays in the footprint's own units, which makes the fade follow that
// stretch. Locations 3 and 4 must match the pointers set in the constructor.
constexpr const char* kShadowVertex = R"(layout(location = 0) in vec3 aCorner;
layout(location = 3) in vec4 iDisc;
layout(location = 4) in vec4 iAxes;
uniform mat4 uViewProjection;
uniform float uHeight;
out vec2 vOffset;
out float vOpacity;
void main() {
    vOffset = aCorner.xz;
    vOpacity = iDisc.z;
    vec2 floor = iDisc.xy + aCorner.x * iAxes.xy + aCorner.z * iAxes.zw;
    vec3 world = vec3(floor.x, uHeight, floor.y);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full opacity reaches out to a quarter of the radius and fades to nothing at 1; at 0.625, halfway
// between, half of vOpacity is left. Parts of the footprint beyond 1 come out fully transparent.
constexpr const char* kShadowFragment = R"(in vec2 vOffset;
in float vOpacity;
out vec4 fragColor;
void main() {
    float d = length(vOffset);
    float a = vOpacity * (1.0 - smoothstep(0.25, 1.0, d));
    fragColor = vec4(0.18, 0.20, 0.30, a);
}
)";

// Drawn front to back-ish: small things first so that the big floor slabs lose more fragments to the
// depth test.
constexpr ShapeKind kDrawOrder[] = {ShapeKind::Capsule, ShapeKind::Sphere, ShapeKind::Cylinder, ShapeKind::Box,
                                    ShapeKind::Slab};

// Creates a vertex array with its own vertex and index buffers and leaves it bound. The
// constructor relies on that: it adds the per-instance attributes to the same vertex array right
// after this call.
void UploadMesh(const Mesh& mesh, GLuint& vao, GLuint& vertices, GLuint& indices, GLsizei& count) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vertices);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // Locations 0 to 2 are read as three vectors in a row, so MeshVertex must start with them in
    // the order of the shader's aScaled, aRounded and aNormal.
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(a * sizeof(Engine::Vec3)));
    }
    glGenBuffers(1, &indices);
    // The vertex array remembers this binding, so a draw only has to bind the array to get its
    // indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    count = static_cast<GLsizei>(mesh.indices.size());
}

void SetVec3(GLint location, const Engine::Vec3& value) { glUniform3f(location, value.x, value.y, value.z); }

// Grows `buffer` to hold `bytes` (orphaning the old storage, so the driver need not wait for it).
void Reserve(GLuint buffer, std::size_t bytes, std::size_t& capacity) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Half as much again is added on growth: a need of 1000 bytes reserves 1500, and a later need
    // of 1400 leaves the capacity as it is.
    if (bytes > capacity) capacity = bytes + bytes / 2;
    // Runs also when nothing grew, so the old contents are gone after every call and the caller
    // must write its data again. The buffer stays bound for the glBufferSubData that follows.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

}  // namespace

// Builds both programs before any mesh or buffer is made. If either build fails the result is
// null, `error` is what ShaderProgram::Build was given to report into, and a first program already
// built is released by its unique_ptr.
std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    // The same bodies on the desktop's GLSL 3.30 and the browser's GLSL ES 3.00 (Gl.h).
    const auto source = [](const char* body) { return std::string(kGlslVersion) + body; };
    // GLSL wants the #version line ahead of all other code, which is why it is put in front of the
    // body.
    std::unique_ptr<ShaderProgram> shapes =
        ShaderProgram::Build(source(kShapeVertex).c_str(), source(kShapeFragment).c_str(), error);
    if (!shapes) return nullptr;
    std::unique_ptr<ShaderProgram> shadows =
        ShaderProgram::Build(source(kShadowVertex).c_str(), source(kShadowFragment).c_str(), error);
    if (!shadows) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(shapes), std::move(shadows)));
}

// The two per-instance buffers get their names first, because the vertex arrays set up below refer
// to them. Later uploads replace the storage but keep the names, so those references stay valid.
Renderer::Renderer(std::unique_ptr<ShaderProgram> shapeProgram, std::unique_ptr<ShaderProgram> shadowProgram)
    : _shapeProgram(std::move(shapeProgram)), _shadowProgram(std::move(shadowProgram)) {
    glGenBuffers(1, &_instanceBuffer);
    glGenBuffers(1, &_shadowBuffer);
    for (std::size_t k = 0; k < Engine::kShapeKindCount; ++k) {
        for (const MeshDetail detail : {MeshDetail::Fine, MeshDetail::Coarse}) {
            KindMesh& mesh = _meshes[k][static_cast<std::size_t>(detail)];
            UploadMesh(BuildMesh(static_cast<ShapeKind>(k), detail), mesh.vao, mesh.vertices, mesh.indices,
                       mesh.indexCount);
            // UploadMesh left the mesh's vertex buffer bound here; without this line the instance
            // attributes would read from the mesh.
            glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
            for (GLuint a = 3; a <= 9; ++a) {
                glEnableVertexAttribArray(a);
                // A divisor of 1 advances the attribute once per instance instead of once per
                // vertex.
                glVertexAttribDivisor(a, 1);
            }
            PointInstanceAttributes(0);
        }
    }
    UploadMesh(BuildShadowFootprint(), _shadowMesh.vao, _shadowMesh.vertices, _shadowMesh.indices,
               _shadowMesh.indexCount);
    // The shadow pointers are set only here, since the shadows are drawn in one batch from the
    // start of their buffer.
    glBindBuffer(GL_ARRAY_BUFFER, _shadowBuffer);
    for (GLuint a = 3; a <= 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance),
                              reinterpret_cast<const void*>((a - 3) * sizeof(glm::vec4)));
    }
    // Unbound so that a later index buffer binding cannot alter the shadow's vertex array.
    glBindVertexArray(0);
}

// Needs the context that made these objects to be current still. The two programs are members and
// are released after this body has run.
Renderer::~Renderer() {
    const auto release = [](KindMesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    };
    for (auto& details : _meshes)
        for (KindMesh& mesh : details) release(mesh);
    release(_shadowMesh);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_shadowBuffer);
}

// The instance attributes of the bound VAO, read from the instance buffer from `firstInstance` on
// (GL 3.3 has no base instance, so each batch points them at its own part of the buffer).
void Renderer::PointInstanceAttributes(std::size_t firstInstance) {
    // The vertex array and the instance buffer must both be bound beforehand, as each pointer call
    // records the buffer bound at that moment. For a batch starting at instance 10, every
    // attribute begins 10 whole ShapeInstances into the buffer.
    const std::size_t base = firstInstance * sizeof(ShapeInstance);
    // A matrix takes one location per column, here 3 to 6.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                              reinterpret_cast<const void*>(base + offsetof(ShapeInstance, placement) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                          reinterpret_cast<const void*>(base + offsetof(ShapeInstance, size)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                          reinterpret_cast<const void*>(base + offsetof(ShapeInstance, color)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                          reinterpret_cast<const void*>(base + offsetof(ShapeInstance, stripes)));
}

void Renderer::Clear(const Engine::Vec2& viewport) {
    glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    glClearColor(_style.background.r, _style.background.g, _style.background.b, 1.0f);
    // glClear obeys the depth mask: with depth writes off, the old depths would survive and hide
    // the new frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Packs the opaque lists of all kinds, then the translucent ones, into one array. Offsets count
// instances, not bytes: with opaque lists of 3 and 2 instances and no others, the translucent part
// starts at 5. Must run after Gather and before DrawShapes, which reads these offsets and counts.
void Renderer::Upload() {
    _staging.clear();
    for (std::size_t k = 0; k < Engine::kShapeKindCount; ++k) {
        const auto& list = _batches.Opaque(static_cast<ShapeKind>(k));
        _opaqueOffset[k] = _staging.size();
        _opaqueCount[k] = list.size();
        // DrawShapes takes this many instances from the front of the list as fine, so the list
        // must hold its fine instances first.
        _opaqueFine[k] = _batches.FineCount(static_cast<ShapeKind>(k));
        _staging.insert(_staging.end(), list.begin(), list.end());
    }
    for (std::size_t k = 0; k < Engine::kShapeKindCount; ++k) {
        const auto& list = _batches.Translucent(static_cast<ShapeKind>(k));
        _translucentOffset[k] = _staging.size();
        _translucentCount[k] = list.size();
        _staging.insert(_staging.end(), list.begin(), list.end());
    }
    // With nothing staged the upload is skipped; the counts are all zero then, so no draw reads
    // the old buffer contents.
    if (!_staging.empty()) {
        const std::size_t bytes = _staging.size() * sizeof(ShapeInstance);
        Reserve(_instanceBuffer, bytes, _instanceCapacity);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _staging.data());
    }
    const auto& shadows = _batches.Shadows();
    if (!shadows.empty()) {
        const std::size_t bytes = shadows.size() * sizeof(ShadowInstance);
        Reserve(_shadowBuffer, bytes, _shadowCapacity);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), shadows.data());
    }
}

void Renderer::SetOpaqueState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // outward normals wind clockwise on screen (CameraView.h)
    glDisable(GL_BLEND);
}

// Draws one box over the whole viewport without looking at a world or the batches. It overwrites
// the instance buffer, which does no harm to Draw, since Draw uploads its instances anew.
FrameStats Renderer::DrawBare(const Engine::Vec2& viewport) {
    // A slab spanning clip space, seen through an identity view: only its near face survives culling.
    ShapeInstance quad{};
    for (int c = 0; c < 3; ++c) quad.placement[c][c] = 1.0f;
    quad.placement[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // Half of 2 is 1, so x and y run from -1 to 1, the full width and height of clip space.
    quad.size = glm::vec4(2.0f, 2.0f, 0.01f, 0.0f);
    quad.color = glm::vec4(0.62f, 0.78f, 0.52f, 1.0f);
    Reserve(_instanceBuffer, sizeof quad, _instanceCapacity);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, &quad);
    Clear(viewport);
    SetOpaqueState();
    // The camera stands on the -z side, in front of the near face; with an identity matrix its
    // position affects only the rim light.
    UseShapeProgram(Engine::Mat4{1.0f}, Engine::Vec3{0.0f, 0.0f, -1.0f});
    const auto slab = static_cast<std::size_t>(ShapeKind::Slab);
    glUniform1i(_shapeProgram->Uniform("uRounding"), static_cast<GLint>(RoundingOf(ShapeKind::Slab)));
    DrawInstances(_meshes[slab][0], 0, 1);
    glBindVertexArray(0);
    FrameStats stats;
    stats.drawCalls = 1;
    stats.instances = 1;
    return stats;
}

// Gather must come first, because the upload, the statistics and the draw passes all read its
// result. Opaque shapes go before the blended passes, so that the depth test can hide shadows and
// translucent shapes behind them.
FrameStats Renderer::Draw(const Engine::World& world, const CameraView& view) {
    _batches.Gather(world, &view.viewProjection, view.viewport.y);
    Upload();
    Clear(view.viewport);
    SetOpaqueState();

    FrameStats stats;
    stats.instances = _staging.size();
    stats.shadows = _batches.Shadows().size();
    stats.culled = _batches.CulledCount();
    stats.drawCalls += DrawShapes(_opaqueOffset, _opaqueCount, _opaqueFine, view);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against depth but do not write it, so one translucent
    // shape cannot cut away another drawn later.
    glDepthMask(GL_FALSE);
    stats.drawCalls += DrawShadows(view);
    // Passing the counts as the fine counts too leaves none for the coarse mesh, so translucent
    // shapes are drawn with the fine one. Coming after the shadows, they blend over them.
    stats.drawCalls += DrawShapes(_translucentOffset, _translucentCount, _translucentCount, view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return stats;
}

// Selects the program and sets the uniforms shared by all kinds; uRounding differs per kind and is
// left to the caller.
void Renderer::UseShapeProgram(const Engine::Mat4& viewProjection, const Engine::Vec3& camera) {
    glUseProgram(_shapeProgram->Id());
    glUniformMatrix4fv(_shapeProgram->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The shader uses this vector in a dot product as it is, so its length must be 1. The style
    // may hold any length but zero.
    SetVec3(_shapeProgram->Uniform("uToLight"), glm::normalize(_style.toLight));
    SetVec3(_shapeProgram->Uniform("uLightColor"), _style.lightColor);
    SetVec3(_shapeProgram->Uniform("uSky"), _style.skyAmbient);
    SetVec3(_shapeProgram->Uniform("uGround"), _style.groundAmbient);
    SetVec3(_shapeProgram->Uniform("uCamera"), camera);
    glUniform1f(_shapeProgram->Uniform("uBevel"), kBevel);
    // PointInstanceAttributes needs this binding, and Upload may have left the shadow buffer bound
    // instead.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
}

// Draws each non-empty kind with at most two calls and returns how many were made. With offset 10,
// count 8 and 3 fine instances, the fine mesh draws instances 10 to 12 and the coarse one 13 to
// 17.
int Renderer::DrawShapes(const std::array<std::size_t, Engine::kShapeKindCount>& offsets,
                         const std::array<std::size_t, Engine::kShapeKindCount>& counts,
                         const std::array<std::size_t, Engine::kShapeKindCount>& fine, const CameraView& view) {
    int calls = 0;
    UseShapeProgram(view.viewProjection, view.position);
    const GLint rounding = _shapeProgram->Uniform("uRounding");
    for (const ShapeKind kind : kDrawOrder) {
        const auto k = static_cast<std::size_t>(kind);
        if (counts[k] == 0) continue;
        glUniform1i(rounding, static_cast<GLint>(RoundingOf(kind)));
        // The cap keeps the unsigned subtraction below from wrapping round to a huge count.
        const std::size_t fineCount = std::min(fine[k], counts[k]);
        calls += DrawInstances(_meshes[k][0], offsets[k], fineCount);
        calls += DrawInstances(_meshes[k][1], offsets[k] + fineCount, counts[k] - fineCount);
    }
    return calls;
}

int Renderer::DrawInstances(const KindMesh& mesh, std::size_t first, std::size_t count) {
    if (count == 0) return 0;
    glBindVertexArray(mesh.vao);
    // Has to follow the vertex array binding, because the pointers are stored in the bound array;
    // done earlier, they would change another mesh.
    PointInstanceAttributes(first);
    // The index type must match the 16-bit indices that UploadMesh stores.
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    return 1;
}

// Relies on Draw having switched blending on and depth writes off. Face culling is still on as
// well, so the footprint's triangles must wind clockwise as the camera sees them.
int Renderer::DrawShadows(const CameraView& view) {
    const auto& shadows = _batches.Shadows();
    if (shadows.empty()) return 0;
    glUseProgram(_shadowProgram->Id());
    glUniformMatrix4fv(_shadowProgram->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform1f(_shadowProgram->Uniform("uHeight"), _style.shadowHeight);
    glBindVertexArray(_shadowMesh.vao);
    glDrawElementsInstanced(GL_TRIANGLES, _shadowMesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(shadows.size()));
    return 1;
}

}  // namespace Cradlewick::Render
