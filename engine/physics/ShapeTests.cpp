/*
 * Answers geometric questions about world-space shapes: closest point, containment, overlap,
 * contact and ray hit. Spheres and capsules are treated as a point or core segment plus a radius,
 * so their tests become distances between cores. Boxes are worked on in their own frame, or by
 * separating axes against another box. The public functions switch on the shape kinds and hand
 * over to stateless helpers. Contacts share one convention: the normal points from b toward a,
 * depth is positive when penetrating and negative when apart, and the point lies on b's surface.
 * Ray directions must be unit length.
 */
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::shapes {

namespace {

// Squared lengths and direction components at or below about this size count as zero, so that
// nothing is divided by them.
constexpr float kTiny = 1e-12f;

float Dot(const glm::vec3& a, const glm::vec3& b) { return glm::dot(a, b); }
float LengthSq(const glm::vec3& v) { return glm::dot(v, v); }

using detail::ClosestOnSegment;
using detail::ToLocal;

glm::vec3 FromLocal(const Shape& box, const glm::vec3& l) {
  return box.center + box.axis[0] * l.x + box.axis[1] * l.y + box.axis[2] * l.z;
}

// Leaves a point inside the box unchanged. The half extents must not be negative, or the clamp
// range is inverted.
glm::vec3 ClampToBox(const glm::vec3& l, const glm::vec3& h) { return glm::clamp(l, -h, h); }

// Strict on purpose of the ray test: a point exactly on a face is not inside, so a ray starting
// there can still hit.
bool InsideBoxLocal(const glm::vec3& l, const glm::vec3& h) {
  return std::abs(l.x) < h.x && std::abs(l.y) < h.y && std::abs(l.z) < h.z;
}

// Slab test of the local segment a→b against the box; on a hit, tEnter/tExit bound the part
// inside.
bool SegmentHitsBoxLocal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& h, float& tEnter, float& tExit) {
  const glm::vec3 d = b - a;
  tEnter = 0.0f;
  tExit = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: there is no crossing to compute, so the segment either
    // misses the slab entirely or leaves the interval as it is.
    if (std::abs(d[i]) < kTiny) {
      if (a[i] < -h[i] || a[i] > h[i]) return false;
      continue;
    }
    // With a = -3, b = 1 and h = 1 on this axis, t1 = 2/4 = 0.5 and t2 = 4/4 = 1: the second half
    // of the segment is within the slab.
    float t1 = (-h[i] - a[i]) / d[i];
    float t2 = (h[i] - a[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
    // The parts inside the slabs no longer share a stretch, so the segment misses the box.
    if (tEnter > tExit) return false;
  }
  return true;
}

// Squared distance between a segment and a box, with the closest points (world space). When the
// segment passes through the box both points are a point of the segment inside it.
float SegmentBox(const Shape& box, const glm::vec3& p0, const glm::vec3& p1, glm::vec3& onSegment, glm::vec3& onBox) {
  const glm::vec3 a = ToLocal(box, p0);
  const glm::vec3 b = ToLocal(box, p1);
  const glm::vec3& h = box.half;
  float tEnter = 0.0f, tExit = 0.0f;
  if (SegmentHitsBoxLocal(a, b, h, tEnter, tExit)) {
    onSegment = onBox = FromLocal(box, a + (b - a) * ((tEnter + tExit) * 0.5f));
    return 0.0f;
  }
  // Apart: the closest pair involves an end of the segment or one of the box's twelve edges.
  float best = std::numeric_limits<float>::max();
  glm::vec3 bestSeg = a, bestBox = a;
  // Clamping an end gives its nearest point on the whole box, which covers the cases where a face
  // is closest.
  for (const glm::vec3& end : {a, b}) {
    const glm::vec3 q = ClampToBox(end, h);
    const float d2 = LengthSq(end - q);
    if (d2 < best) {
      best = d2;
      bestSeg = end;
      bestBox = q;
    }
  }
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int corner = 0; corner < 4; ++corner) {
      glm::vec3 e0(0.0f);
      // The two bits of corner choose the signs on the other two axes. For axis 0 and corner 1 the
      // edge runs along x at y = +h.y, z = -h.z.
      e0[u] = (corner & 1) ? h[u] : -h[u];
      e0[v] = (corner & 2) ? h[v] : -h[v];
      glm::vec3 e1 = e0;
      e0[axis] = -h[axis];
      e1[axis] = h[axis];
      glm::vec3 c1, c2;
      const float d2 = SegmentSegment(a, b, e0, e1, c1, c2);
      if (d2 < best) {
        best = d2;
        bestSeg = c1;
        bestBox = c2;
      }
    }
  }
  onSegment = FromLocal(box, bestSeg);
  onBox = FromLocal(box, bestBox);
  // The box axes are unit and perpendicular, so the squared distance found in the box's frame also
  // holds in world space.
  return best;
}

// Half the length of the box's projection onto l, which must be unit length. For half extents of 1
// and l midway between two box axes, it is 0.707 + 0.707 = 1.414.
float ProjectBox(const Shape& box, const glm::vec3& l) {
  return box.half.x * std::abs(Dot(box.axis[0], l)) + box.half.y * std::abs(Dot(box.axis[1], l)) +
         box.half.z * std::abs(Dot(box.axis[2], l));
}

// Separating-axis test of two boxes. Returns the smallest overlap (negative: the largest gap
// found) and its axis, oriented from b toward a. Face axes win over edge axes unless an edge
// axis is clearly shallower, which keeps resting contacts steady.
float BoxBoxAxis(const Shape& a, const Shape& b, glm::vec3& normal) {
  const glm::vec3 t = a.center - b.center;
  float bestOverlap = std::numeric_limits<float>::max();
  glm::vec3 bestAxis(0.0f, 1.0f, 0.0f);
  float worstGap = 0.0f;
  glm::vec3 gapAxis(0.0f, 1.0f, 0.0f);
  bool separated = false;
  auto consider = [&](glm::vec3 l, bool edge) {
    const float len2 = LengthSq(l);
    // The cross product of nearly parallel edges has no usable direction. Skipping it loses
    // nothing, as the face axes cover that case.
    if (len2 < 1e-10f) return;
    l /= std::sqrt(len2);
    // Two boxes reaching 0.5 each along l with centres 0.9 apart overlap by 0.5 + 0.5 - 0.9 = 0.1;
    // with centres 1.2 apart the result is -0.2, a gap.
    const float overlap = ProjectBox(a, l) + ProjectBox(b, l) - std::abs(Dot(t, l));
    // t runs from b to a, so this makes the axis point from b toward a, as the contact normal
    // must.
    if (Dot(t, l) < 0.0f) l = -l;
    if (overlap < 0.0f) {
      // Keep the axis of the largest gap: the best lower bound of the distance.
      if (!separated || overlap < worstGap) {
        worstGap = overlap;
        gapAxis = l;
      }
      separated = true;
      return;
    }
    // An edge overlap of 0.100 is weighed as 0.105 and so loses to a face overlap of 0.103. The
    // weight serves the comparison only and must not reach the returned depth.
    const float weighted = edge ? overlap * 1.05f : overlap;
    if (weighted < bestOverlap) {
      bestOverlap = weighted;
      bestAxis = l;
    }
  };
  for (int i = 0; i < 3; ++i) consider(a.axis[i], false);
  for (int i = 0; i < 3; ++i) consider(b.axis[i], false);
  // Boxes that meet edge to edge may be separated only along a direction perpendicular to both
  // edges, hence the nine cross products.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) consider(glm::cross(a.axis[i], b.axis[j]), true);
  }
  if (separated) {
    // One separating axis is enough to prove the boxes apart, whatever overlaps the other axes
    // gave.
    normal = gapAxis;
    return worstGap;
  }
  normal = bestAxis;
  // Recompute the unweighted overlap along the chosen axis.
  return ProjectBox(a, bestAxis) + ProjectBox(b, bestAxis) - std::abs(Dot(t, bestAxis));
}

// Yes-or-no form of the separating-axis test: it stops at the first axis with a gap and needs no
// normal or depth. The comparison is strict, so boxes that just touch overlap.
bool BoxesOverlap(const Shape& a, const Shape& b) {
  const glm::vec3 t = a.center - b.center;
  auto separatedOn = [&](glm::vec3 l) {
    const float len2 = LengthSq(l);
    if (len2 < 1e-10f) return false;
    l /= std::sqrt(len2);
    return std::abs(Dot(t, l)) > ProjectBox(a, l) + ProjectBox(b, l);
  };
  for (int i = 0; i < 3; ++i) {
    if (separatedOn(a.axis[i]) || separatedOn(b.axis[i])) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (separatedOn(glm::cross(a.axis[i], b.axis[j]))) return false;
    }
  }
  return true;
}

// Contact of two spheres, or of the closest core points of capsules. Radii 1 and 0.5 with centres
// 1.2 apart give a depth of 0.3.
ContactInfo RoundRound(const glm::vec3& pa, float ra, const glm::vec3& pb, float rb) {
  ContactInfo c;
  const glm::vec3 d = pa - pb;
  const float dist = glm::length(d);
  // Coinciding centres give no direction; up is used so that the normal stays unit length.
  c.normal = dist > 1e-6f ? d / dist : glm::vec3(0.0f, 1.0f, 0.0f);
  c.depth = ra + rb - dist;
  c.point = pb + c.normal * rb;
  return c;
}

ContactInfo SphereBox(const glm::vec3& center, float r, const Shape& box) {
  ContactInfo c;
  const glm::vec3 l = ToLocal(box, center);
  const glm::vec3& h = box.half;
  // Centre outside: the nearest box point gives both the normal and the distance. A centre
  // practically on the surface falls through, since d would be too short to give a direction.
  if (!InsideBoxLocal(l, h)) {
    const glm::vec3 q = FromLocal(box, ClampToBox(l, h));
    const glm::vec3 d = center - q;
    const float dist = glm::length(d);
    if (dist > 1e-6f) {
      c.normal = d / dist;
      c.depth = r - dist;
      c.point = q;
      return c;
    }
  }
  // Centre inside (or on) the box: leave through the nearest face.
  int best = 0;
  float bestGap = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    const float gap = h[i] - std::abs(l[i]);
    if (gap < bestGap) {
      bestGap = gap;
      best = i;
    }
  }
  const float sign = l[best] >= 0.0f ? 1.0f : -1.0f;
  c.normal = box.axis[best] * sign;
  // The centre must first reach the face and then clear it by the radius. With half extents 1, r =
  // 0.5 and a local centre of (0.2, 0.7, 0), the gaps are 0.8, 0.3 and 1, so y wins with a depth
  // of 0.8.
  c.depth = r + bestGap;
  glm::vec3 face = l;
  face[best] = sign * h[best];
  c.point = FromLocal(box, face);
  return c;
}

ContactInfo CapsuleBox(const Shape& cap, const Shape& box) {
  ContactInfo c;
  const glm::vec3 p0 = cap.SegmentStart(), p1 = cap.SegmentEnd();
  glm::vec3 onSeg, onBox;
  const float d2 = SegmentBox(box, p0, p1, onSeg, onBox);
  // At practically zero distance the two points coincide and their difference gives no normal, so
  // the case below takes over.
  if (d2 > 1e-12f) {
    const float dist = std::sqrt(d2);
    c.normal = (onSeg - onBox) / dist;
    c.depth = cap.radius - dist;
    c.point = onBox;
    return c;
  }
  // The core segment passes through the box: push out along the shallowest box face.
  const glm::vec3 a = ToLocal(box, p0), b = ToLocal(box, p1);
  float best = std::numeric_limits<float>::max();
  glm::vec3 normal(0.0f, 1.0f, 0.0f);
  for (int i = 0; i < 3; ++i) {
    // lo and hi are the capsule's extent along this box axis, caps included. For half = 1, a
    // segment from 0.5 to 2 and radius 0.25, lo = 0.25 and hi = 2.25: moving up takes 0.75, moving
    // down 3.25.
    const float lo = std::min(a[i], b[i]) - cap.radius;
    const float hi = std::max(a[i], b[i]) + cap.radius;
    const float up = box.half[i] - lo;    // move toward +axis
    const float down = hi + box.half[i];  // move toward -axis
    if (up < best) {
      best = up;
      normal = box.axis[i];
    }
    if (down < best) {
      best = down;
      normal = -box.axis[i];
    }
  }
  c.normal = normal;
  c.depth = best;
  // The capsule's farthest point against the normal, moved back by the depth, lands on the plane
  // of the chosen face.
  const glm::vec3 deepest = (Dot(p0, normal) <= Dot(p1, normal) ? p0 : p1) - normal * cap.radius;
  c.point = deepest + normal * best;
  return c;
}

ContactInfo BoxBox(const Shape& a, const Shape& b) {
  ContactInfo c;
  c.depth = BoxBoxAxis(a, b, c.normal);
  // The vertices of `a` deepest toward `b`, averaged, then moved onto b's surface.
  float minDot = std::numeric_limits<float>::max();
  glm::vec3 verts[8];
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 l((i & 1) ? a.half.x : -a.half.x, (i & 2) ? a.half.y : -a.half.y, (i & 4) ? a.half.z : -a.half.z);
    verts[i] = FromLocal(a, l);
    minDot = std::min(minDot, Dot(verts[i], c.normal));
  }
  // Lets vertices at nearly equal depth count together, scaled to the box's size. A box lying flat
  // then averages four corners to the middle of its face, instead of jumping between corners on
  // rounding noise.
  const float tolerance = 1e-3f * (1.0f + glm::length(a.half));
  glm::vec3 sum(0.0f);
  int count = 0;
  for (const glm::vec3& v : verts) {
    if (Dot(v, c.normal) <= minDot + tolerance) {
      sum += v;
      ++count;
    }
  }
  // The vertex that set minDot passes the tolerance itself, so count is at least 1. A negative
  // depth moves the point the other way, across the gap toward b.
  c.point = sum / static_cast<float>(count) + c.normal * c.depth;
  return c;
}

// Swaps the roles of the two shapes. Reversing the normal is not enough: the point lies on the old
// second shape's surface, so it is shifted by the depth onto the other's.
ContactInfo Flip(const ContactInfo& c) {
  ContactInfo f;
  f.depth = c.depth;
  f.normal = -c.normal;
  f.point = c.point - c.normal * c.depth;
  return f;
}

bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
  const glm::vec3 m = o - c;
  const float b = Dot(m, d);
  if (b > 0.0f && LengthSq(m) > r * r) return false;  // outside and pointing away
  // r² minus the squared distance from the centre to the line; this form keeps its precision
  // for far-away spheres, where b² and |m|² are huge and nearly equal.
  const float disc = r * r - LengthSq(m - d * b);
  if (disc < 0.0f) return false;
  // The nearer of the two crossings; it is negative when the origin is already inside, which is
  // reported as 0.
  t = std::max(0.0f, -b - std::sqrt(disc));
  return true;
}

}  // namespace

// Closest points of the segments p1 to q1 and p2 to q2, returned in c1 and c2 with their squared
// distance. Either segment may have shrunk to a point, as the core of a capsule without length
// does.
float SegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                     glm::vec3& c1, glm::vec3& c2) {
  const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = LengthSq(d1), e = LengthSq(d2), f = Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kTiny && e <= kTiny) {
    s = t = 0.0f;
  } else if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = Dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = Dot(d1, d2);
      const float denom = a * e - b * b;
      // denom approaches zero for parallel segments, where many pairs are equally close; starting
      // from s = 0 picks one of them.
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      // The best t on the second line for the chosen s. If it falls outside 0 to 1, it is clamped
      // and s must be solved again for that end, or c1 would not be the closest point to c2.
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
  return LengthSq(c1 - c2);
}

// The nearest point of the solid shape, so a point inside or on the surface comes back as it is.
glm::vec3 ClosestPoint(const Shape& s, const glm::vec3& p) {
  switch (s.kind) {
    case ShapeKind::kSphere: {
      const glm::vec3 d = p - s.center;
      const float len2 = LengthSq(d);
      if (len2 <= s.radius * s.radius) return p;
      // Here len2 exceeds the squared radius, so the root cannot be zero.
      return s.center + d * (s.radius / std::sqrt(len2));
    }
    case ShapeKind::kCapsule: {
      const glm::vec3 q = ClosestOnSegment(s.SegmentStart(), s.SegmentEnd(), p);
      const glm::vec3 d = p - q;
      const float len2 = LengthSq(d);
      if (len2 <= s.radius * s.radius) return p;
      return q + d * (s.radius / std::sqrt(len2));
    }
    case ShapeKind::kBox: {
      const glm::vec3 l = ToLocal(s, p);
      const glm::vec3 q = ClampToBox(l, s.half);
      // Returning p itself avoids the rounding of a trip through the box's frame and back.
      if (q == l) return p;
      return FromLocal(s, q);
    }
  }
  return p;
}

// Strict for each kind: surface points are not contained. Raycast relies on this to reject only
// origins truly inside.
bool ContainsPoint(const Shape& s, const glm::vec3& p) {
  switch (s.kind) {
    case ShapeKind::kSphere:
      return LengthSq(p - s.center) < s.radius * s.radius;
    case ShapeKind::kCapsule:
      return LengthSq(p - ClosestOnSegment(s.SegmentStart(), s.SegmentEnd(), p)) < s.radius * s.radius;
    case ShapeKind::kBox:
      return InsideBoxLocal(ToLocal(s, p), s.half);
  }
  return false;
}

// Touching counts as overlapping in the pairs compared here. Overlap is symmetric, so the
// arguments can be swapped to reach a test that exists, with no normal to turn round.
bool Overlaps(const Shape& a, const Shape& b) {
  if (a.kind == ShapeKind::kSphere) return OverlapsSphere(b, a.center, a.radius);
  if (b.kind == ShapeKind::kSphere) return OverlapsSphere(a, b.center, b.radius);
  if (a.kind == ShapeKind::kCapsule && b.kind == ShapeKind::kCapsule) {
    glm::vec3 c1, c2;
    const float r = a.radius + b.radius;
    return SegmentSegment(a.SegmentStart(), a.SegmentEnd(), b.SegmentStart(), b.SegmentEnd(), c1, c2) <= r * r;
  }
  if (a.kind == ShapeKind::kBox && b.kind == ShapeKind::kBox) return BoxesOverlap(a, b);
  const Shape& cap = a.kind == ShapeKind::kCapsule ? a : b;
  const Shape& box = a.kind == ShapeKind::kCapsule ? b : a;
  glm::vec3 onSeg, onBox;
  return SegmentBox(box, cap.SegmentStart(), cap.SegmentEnd(), onSeg, onBox) <= cap.radius * cap.radius;
}

// Round pairs reduce to RoundRound on their closest core points. Pairs with a box have one
// implementation, with the box second; when the box comes first, the result goes through Flip to
// keep the normal pointing from b toward a.
ContactInfo Contact(const Shape& a, const Shape& b) {
  using K = ShapeKind;
  switch (a.kind) {
    case K::kSphere:
      switch (b.kind) {
        case K::kSphere:
          return RoundRound(a.center, a.radius, b.center, b.radius);
        case K::kCapsule:
          return RoundRound(a.center, a.radius, ClosestOnSegment(b.SegmentStart(), b.SegmentEnd(), a.center),
                            b.radius);
        case K::kBox:
          return SphereBox(a.center, a.radius, b);
      }
      break;
    case K::kCapsule:
      switch (b.kind) {
        case K::kSphere:
          return RoundRound(ClosestOnSegment(a.SegmentStart(), a.SegmentEnd(), b.center), a.radius, b.center,
                            b.radius);
        case K::kCapsule: {
          glm::vec3 c1, c2;
          SegmentSegment(a.SegmentStart(), a.SegmentEnd(), b.SegmentStart(), b.SegmentEnd(), c1, c2);
          return RoundRound(c1, a.radius, c2, b.radius);
        }
        case K::kBox:
          return CapsuleBox(a, b);
      }
      break;
    case K::kBox:
      switch (b.kind) {
        case K::kSphere:
          return Flip(SphereBox(b.center, b.radius, a));
        case K::kCapsule:
          return Flip(CapsuleBox(b, a));
        case K::kBox:
          return BoxBox(a, b);
      }
      break;
  }
  return {};
}

// Finds where the ray enters the shape within maxDistance. distance and normal are written only on
// a hit, and an origin inside the shape is a miss.
bool Raycast(const Shape& s, const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
             glm::vec3& normal) {
  switch (s.kind) {
    case ShapeKind::kSphere: {
      if (ContainsPoint(s, origin)) return false;
      float t = 0.0f;
      if (!RaySphere(origin, direction, s.center, s.radius, t) || t > maxDistance) return false;
      distance = t;
      normal = glm::normalize(origin + direction * t - s.center);
      return true;
    }
    case ShapeKind::kBox: {
      const glm::vec3 o = ToLocal(s, origin);
      if (InsideBoxLocal(o, s.half)) return false;
      // Only a rotation, without the centre, because this is a direction; its length stays 1, so
      // the distances below are world distances.
      const glm::vec3 d(Dot(direction, s.axis[0]), Dot(direction, s.axis[1]), Dot(direction, s.axis[2]));
      float tMin = 0.0f, tMax = maxDistance;
      int hitAxis = -1;
      float hitSign = 1.0f;
      for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kTiny) {
          if (o[i] < -s.half[i] || o[i] > s.half[i]) return false;
          continue;
        }
        float t1 = (-s.half[i] - o[i]) / d[i];
        float t2 = (s.half[i] - o[i]) / d[i];
        float sign = -1.0f;  // entering through the -axis face
        if (t1 > t2) {
          std::swap(t1, t2);
          sign = 1.0f;
        }
        // The ray is inside the box only once it has entered all three slabs, so the latest entry
        // is the hit and its face gives the normal.
        if (t1 >= tMin) {
          tMin = t1;
          hitAxis = i;
          hitSign = sign;
        }
        tMax = std::min(tMax, t2);
        // This also rejects a box behind the origin: its exit is negative and pulls tMax below the
        // starting tMin of 0.
        if (tMin > tMax) return false;
      }
      // No slab was entered at or after the origin, as when the ray starts on a face and runs
      // along it or away from the box.
      if (hitAxis < 0) return false;
      distance = tMin;
      normal = s.axis[hitAxis] * hitSign;
      return true;
    }
    case ShapeKind::kCapsule: {
      if (ContainsPoint(s, origin)) return false;
      const glm::vec3 p0 = s.SegmentStart();
      const glm::vec3& u = s.axis[0];
      const float len = s.half.x * 2.0f;
      float best = std::numeric_limits<float>::max();
      glm::vec3 bestNormal(0.0f);
      // Side of the cylinder between the caps.
      const glm::vec3 m = origin - p0;
      // Removing the parts along the core turns the side of the capsule into a circle in the plane
      // across it.
      const glm::vec3 dPerp = direction - u * Dot(direction, u);
      const glm::vec3 mPerp = m - u * Dot(m, u);
      const float a = LengthSq(dPerp);
      // A ray parallel to the core cannot enter through the side; the caps decide.
      if (a > kTiny) {
        const float b = Dot(mPerp, dPerp);
        const float c = LengthSq(mPerp) - s.radius * s.radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
          // Example: core from y = 0 to 4, radius 1, origin (5, 2, 0), direction -x. Then a = 1, b
          // = -5, c = 24, disc = 1, so t = 4, and along = 2 lies between the caps.
          const float t = (-b - std::sqrt(disc)) / a;
          const float along = Dot(m + direction * t, u);
          if (t >= 0.0f && along >= 0.0f && along <= len) {
            best = t;
            bestNormal = glm::normalize(mPerp + dPerp * t);
          }
        }
      }
      // Whole spheres are tested, not halves: the part of each within the cylinder cannot be
      // reached before the capsule's surface, so the smallest t is still the true entry.
      for (const glm::vec3& cap : {p0, s.SegmentEnd()}) {
        float t = 0.0f;
        if (RaySphere(origin, direction, cap, s.radius, t) && t < best) {
          best = t;
          bestNormal = glm::normalize(origin + direction * t - cap);
        }
      }
      if (best == std::numeric_limits<float>::max() || best > maxDistance) return false;
      distance = best;
      normal = bestNormal;
      return true;
    }
  }
  return false;
}

// Cheap test of a ray against a sphere, such as one that bounds a shape. It compares the ray's
// nearest point with the radius and gives no hit distance; an origin inside the sphere passes.
bool RayMaySphere(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const glm::vec3& center,
                  float radius) {
  const glm::vec3 m = center - origin;
  // Clamping keeps the nearest point on the ray's reach. With maxDistance 10 and a centre 12
  // straight ahead, 2 remain, so a radius of 3 passes and a radius of 1 does not.
  const float along = std::clamp(Dot(m, direction), 0.0f, maxDistance);
  return LengthSq(m - direction * along) <= radius * radius;
}

}  // namespace engine::shapes
