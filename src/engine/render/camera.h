// Camera: a view into the world from its object's position and rotation, looking along the
// transform's Forward() (+Z, left-handed, y up). Holds the projection settings and converts between
// world, viewport (0..1 over the camera's rect) and screen (pixels, origin bottom-left) positions.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine
{

class World;

// What the renderer does to the camera's rect before drawing through it.
enum class CameraClearFlags
{
    SOLID_COLOR,  // colour and depth
    DEPTH_ONLY,   // keeps what cameras with a lower depth drew, e.g. for an overlay
    NOTHING,
};

class Camera : public Behaviour
{
public:
    static constexpr std::string_view MAIN_CAMERA_TAG = "MainCamera";
    static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;
    static constexpr float MIN_FIELD_OF_VIEW = 0.01f;
    static constexpr float MAX_FIELD_OF_VIEW = 179.0f;
    static constexpr float DEFAULT_NEAR_CLIP_PLANE = 0.3f;
    static constexpr float DEFAULT_FAR_CLIP_PLANE = 1000.0f;
    static constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = 5.0f;
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    // The first camera, in creation order, that is enabled on an active object tagged MainCamera.
    static Camera* Main(World& _world);

    bool Orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool _orthographic) { m_Orthographic = _orthographic; }
    // Vertical, in degrees; clamped to MIN_FIELD_OF_VIEW..MAX_FIELD_OF_VIEW so tweens that overshoot stay
    // sane.
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float _degrees);
    // Half the view height in world units, for orthographic cameras.
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float _size) { m_OrthographicSize = _size; }
    float NearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float _distance) { m_NearClipPlane = _distance; }
    float FarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float _distance) { m_FarClipPlane = _distance; }

    // Width over height of the camera's pixel rect, read from the screen at every call so it follows
    // resizes, unless an override is set.
    float Aspect() const;
    void SetAspect(float _aspect);
    void ResetAspect() { m_HasAspectOverride = false; }
    bool HasAspectOverride() const { return m_HasAspectOverride; }

    // The region of the screen drawn into, normalised 0..1 from the bottom-left; clipped to the screen.
    const Rect& ViewportRect() const { return m_ViewportRect; }
    void SetViewportRect(const Rect& _rect);
    // The viewport rect in screen pixels.
    Rect PixelRect() const;

    CameraClearFlags ClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags _flags) { m_ClearFlags = _flags; }
    const Color& ClearColor() const { return m_ClearColor; }
    void SetClearColor(const Color& _color) { m_ClearColor = _color; }
    // Cameras draw from low to high depth, so a higher one draws on top.
    float Depth() const { return m_Depth; }
    void SetDepth(float _depth) { m_Depth = _depth; }
    // One bit per layer (bit n for layer n); objects on cleared layers are not drawn.
    std::uint32_t CullingMask() const { return m_CullingMask; }
    void SetCullingMask(std::uint32_t _mask) { m_CullingMask = _mask; }
    bool SeesLayer(int _layer) const;

    // World to camera space. Camera space keeps the world's handedness: x right, y up, z forward.
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    // Camera space to OpenGL clip space (see Matrix4x4::Perspective / Ortho).
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // A ray from the near plane through the pixel (z of a Vector3 is ignored). Orthographic rays all
    // run along Forward(), starting on the near plane under the pixel.
    Ray ScreenPointToRay(Vector2 _pixel) const;
    Ray ScreenPointToRay(Vector3 _pixel) const { return ScreenPointToRay(Vector2(_pixel.x, _pixel.y)); }
    Ray ViewportPointToRay(Vector2 _viewport) const;

    // Pixels, with z the distance in front of the camera along Forward(); z < 0 is behind it, where x
    // and y are mirrored and mean nothing.
    Vector3 WorldToScreenPoint(Vector3 _world) const;
    // The inverse: the world point under the pixel, z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 _screen) const;
    Vector3 WorldToViewportPoint(Vector3 _world) const;
    Vector3 ViewportToWorldPoint(Vector3 _viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 _screen) const;
    Vector3 ViewportToScreenPoint(Vector3 _viewport) const;

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    // Viewport x, y with z the distance ahead, to camera space, and back.
    Vector3 ViewportToCameraSpace(Vector3 _viewport) const;
    Vector3 CameraSpaceToViewport(Vector3 _camera) const;
    // Half the view height at distance 1 (perspective) or in world units (orthographic).
    float HalfHeightScale() const;

    bool m_Orthographic = false;
    float m_FieldOfView = DEFAULT_FIELD_OF_VIEW;
    float m_OrthographicSize = DEFAULT_ORTHOGRAPHIC_SIZE;
    float m_NearClipPlane = DEFAULT_NEAR_CLIP_PLANE;
    float m_FarClipPlane = DEFAULT_FAR_CLIP_PLANE;
    float m_AspectOverride = 1.0f;
    bool m_HasAspectOverride = false;
    Rect m_ViewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClearFlags m_ClearFlags = CameraClearFlags::SOLID_COLOR;
    Color m_ClearColor{0.19f, 0.3f, 0.47f, 1.0f};
    float m_Depth = 0.0f;
    std::uint32_t m_CullingMask = ALL_LAYERS;
};

}  // namespace engine
