// Camera projection settings and the conversions between world, viewport and screen positions.
//
// The conversions work in camera space directly rather than through inverted matrices, so picking
// stays exact far from the origin; the matrices use the same numbers, so drawing and picking agree.
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_scene.h"

namespace engine
{

// Converts positions in steps, from screen to viewport to camera space to world and back, with
// HalfHeightScale and Aspect giving the size of the view at a given distance. The viewport rect is
// stored normalised and turned into pixels from the world's screen on each call, so no result
// outlives a resize. Attaching puts the camera in the world's RenderScene, which is the list Main
// searches, and detaching takes it out again.
Camera* Camera::Main(World& _world)
{
    const RenderScene* registry = _world.GetSystem<RenderScene>();
    if (registry == nullptr)
    {
        return nullptr;
    }
    for (Camera* camera : registry->AllCameras())
    {
        const SceneObject& object = camera->GetSceneObject();
        if (camera->Enabled() && object.ActiveInHierarchy() && object.CompareTag(MAIN_CAMERA_TAG))
        {
            return camera;
        }
    }
    return nullptr;
}

void Camera::SetFieldOfView(float _degrees)
{
    // At 180 degrees the half angle would reach 90, where the tangent used by HalfHeightScale has
    // no finite value.
    m_FieldOfView = Mathf::Clamp(_degrees, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
}

float Camera::Aspect() const
{
    if (m_HasAspectOverride)
    {
        return m_AspectOverride;
    }
    const Rect pixels = PixelRect();
    // An empty rect, from a zero-sized viewport or screen, reports 1 so that nothing divides by
    // zero here.
    return pixels.height > 0.0f && pixels.width > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float _aspect)
{
    // The negated comparison also catches NaN, which fails every ordering test. A rejected value
    // leaves the earlier aspect or override in force.
    if (!(_aspect > 0.0f) || !std::isfinite(_aspect))
    {
        Log::Error("Camera aspect must be a positive number");
        return;
    }
    m_AspectOverride = _aspect;
    m_HasAspectOverride = true;
}

void Camera::SetViewportRect(const Rect& _rect)
{
    const float xMin = Mathf::Clamp01(_rect.XMin());
    const float yMin = Mathf::Clamp01(_rect.YMin());
    // Keeps the right edge from falling left of the left one, so the size is never negative. A
    // rect spanning 0.5 to 1.5 is cut to 0.5 to 1, while one wholly off the screen collapses to
    // zero width.
    const float xMax = Mathf::Max(Mathf::Clamp01(_rect.XMax()), xMin);
    const float yMax = Mathf::Max(Mathf::Clamp01(_rect.YMax()), yMin);
    m_ViewportRect = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

Rect Camera::PixelRect() const
{
    const Screen& screen = GetWorld().GetScreen();
    const auto width = static_cast<float>(screen.Width());
    const auto height = static_cast<float>(screen.Height());
    // On a 720 x 1280 screen, a viewport rect covering the right half starts at x 360 and is 360 x
    // 1280 pixels.
    return {m_ViewportRect.x * width, m_ViewportRect.y * height, m_ViewportRect.width * width,
            m_ViewportRect.height * height};
}

bool Camera::SeesLayer(int _layer) const
{
    // The range check must come before the shift, because shifting by a negative count, or by the
    // mask's width or more, is undefined.
    if (_layer < 0 || _layer >= SceneObject::LAYER_COUNT)
    {
        return false;
    }
    return (m_CullingMask & (1u << static_cast<unsigned>(_layer))) != 0;
}

Matrix4x4 Camera::ViewMatrix() const
{
    const Transform& transform = GetTransform();
    // The translation applies first, then the inverse rotation. The object's scale is left out, so
    // scaling a camera's object does not stretch its view.
    return Matrix4x4::Rotate(Quaternion::Inverse(transform.Rotation())) *
           Matrix4x4::Translate(-transform.Position());
}

Matrix4x4 Camera::CameraToWorldMatrix() const
{
    const Transform& transform = GetTransform();
    // Unit scale keeps this the inverse of ViewMatrix even when the object itself is scaled.
    return Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One());
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    const float aspect = Aspect();
    if (m_Orthographic)
    {
        const float halfHeight = m_OrthographicSize;
        const float halfWidth = halfHeight * aspect;
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, m_NearClipPlane,
                                m_FarClipPlane);
    }
    return Matrix4x4::Perspective(m_FieldOfView, aspect, m_NearClipPlane, m_FarClipPlane);
}

float Camera::HalfHeightScale() const
{
    if (m_Orthographic)
    {
        return m_OrthographicSize;
    }
    // PI / 360 halves the angle and turns it into radians in one step: 60 degrees gives tan(30
    // degrees), about 0.577.
    return static_cast<float>(std::tan(static_cast<double>(m_FieldOfView) * (Mathf::PI / 360.0)));
}

Vector3 Camera::ViewportToCameraSpace(Vector3 _viewport) const
{
    // A perspective view widens with distance and an orthographic one does not. At 60 degrees and
    // z 10 the half height is about 5.77, so viewport y 1 maps to 5.77 and y 0.5 to 0.
    const float halfHeight = m_Orthographic ? HalfHeightScale() : HalfHeightScale() * _viewport.z;
    const float halfWidth = halfHeight * Aspect();
    return {(_viewport.x * 2.0f - 1.0f) * halfWidth, (_viewport.y * 2.0f - 1.0f) * halfHeight, _viewport.z};
}

Vector3 Camera::CameraSpaceToViewport(Vector3 _camera) const
{
    // Must mirror the scale in ViewportToCameraSpace, or converting there and back would no longer
    // return the same point.
    const float halfHeight = m_Orthographic ? HalfHeightScale() : HalfHeightScale() * _camera.z;
    // Reached with z 0 in perspective, or with an orthographic size of 0; either would divide by
    // zero below.
    if (halfHeight == 0.0f)
    {
        // On the camera's own plane every direction is as good as another: report the centre.
        return {0.5f, 0.5f, _camera.z};
    }
    const float halfWidth = halfHeight * Aspect();
    return {(_camera.x / halfWidth + 1.0f) * 0.5f, (_camera.y / halfHeight + 1.0f) * 0.5f, _camera.z};
}

Ray Camera::ViewportPointToRay(Vector2 _viewport) const
{
    const Transform& transform = GetTransform();
    const Quaternion rotation = transform.Rotation();
    const Vector3 position = transform.Position();
    // Both kinds of ray start on the near plane, so distances along them count from there and not
    // from the camera's position.
    const Vector3 onNearPlane = ViewportToCameraSpace({_viewport.x, _viewport.y, m_NearClipPlane});
    const Vector3 origin = position + rotation * onNearPlane;
    if (m_Orthographic)
    {
        return {origin, rotation * Vector3::Forward()};
    }
    // At distance 1 the camera-space point is the direction itself.
    return {origin, rotation * ViewportToCameraSpace({_viewport.x, _viewport.y, 1.0f})};
}

Ray Camera::ScreenPointToRay(Vector2 _pixel) const
{
    // The z of 0 is only a filler: it passes through unchanged and is then dropped.
    const Vector3 viewport = ScreenToViewportPoint({_pixel.x, _pixel.y, 0.0f});
    return ViewportPointToRay({viewport.x, viewport.y});
}

Vector3 Camera::WorldToViewportPoint(Vector3 _world) const
{
    const Transform& transform = GetTransform();
    // Undoes ViewportToWorldPoint in reverse order: the position comes off before the rotation is
    // inverted.
    const Vector3 camera = Quaternion::Inverse(transform.Rotation()) * (_world - transform.Position());
    return CameraSpaceToViewport(camera);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 _viewport) const
{
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * ViewportToCameraSpace(_viewport);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 _screen) const
{
    const Rect pixels = PixelRect();
    // Pixels count from the screen's corner, so the rect's offset comes off first: with x 360 and
    // width 360, pixel 540 gives 0.5. An empty rect reports the middle.
    const float x = pixels.width > 0.0f ? (_screen.x - pixels.x) / pixels.width : 0.5f;
    const float y = pixels.height > 0.0f ? (_screen.y - pixels.y) / pixels.height : 0.5f;
    return {x, y, _screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 _viewport) const
{
    const Rect pixels = PixelRect();
    return {pixels.x + _viewport.x * pixels.width, pixels.y + _viewport.y * pixels.height, _viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 _world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(_world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 _screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(_screen));
}

void Camera::OnAttached()
{
    RenderScene::For(GetWorld()).Add(*this);
}

void Camera::OnDetached()
{
    // Detaching only looks the registry up, and does nothing when the world has none.
    if (auto* registry = GetWorld().GetSystem<RenderScene>())
    {
        registry->Remove(*this);
    }
}

}  // namespace engine
