// Draws a rope as a tube: a ring of vertices per path point joined by
// quads, rebuilt only from the first changed point, with a texture tiling
// that follows the rope's length and stays anchored at its end.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/mesh/MeshDraft.h"

namespace tanglo {

class MeshFilter;
class MeshRenderer;

class Rope3DVisual : public Component {
public:
    int Segments = 6;
    float Radius = 0.1f;

    void UpdatePoints(const std::vector<Vector3>& points);
    void SetColor(tanglo::Color color);
    // The rope's band pattern, drawn while the board shows its symbols.
    void SetBands(uint32_t bands);
    // The warning hatch over the rope, whatever colour it shows.
    void SetWarning(bool warning);
    bool Warning() const;
    // The bands drawn now (0 while the symbols are hidden).
    uint32_t ShownBands() const;

    // Steps of an update, public for tests.
    int RemoveChangedVertices(const std::vector<Vector3>& points);
    void RemoveRing(int i);
    void AddFirstSegment(Vector3 start, Vector3 second);
    void AddSegment(Vector3 p, Vector3 normal);
    void UpdateUVs(const std::vector<Vector3>& points, float totalLen);
    void UpdateMesh();
    static void TransformAndRotate(std::vector<Vector3>& ring, Vector3 normal, Vector3 t);

    const MeshDraft& Draft() const { return _draft; }
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    const std::vector<Vector3>& RingPoints() const { return _points; }
    float TotalRopeLen() const { return _totalRopeLen; }
    // Rings rebuilt by the last update (for tests of the incremental rebuild).
    int LastRebuiltFrom() const { return _lastRebuiltFrom; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<MeshFilter> _meshFilter;
    Ref<MeshRenderer> _meshRenderer;
    std::shared_ptr<Mesh> _mesh;
    MeshDraft _draft;
    // One ring of the tube while it is placed, kept so a drag allocates no
    // ring per segment.
    std::vector<Vector3> _ring;
    std::vector<Vector3> _points;
    float _totalRopeLen = 0;
    int _lastRebuiltFrom = 0;
    uint32_t _bands = 0;
};

}  // namespace tanglo
