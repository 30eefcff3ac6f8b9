// Uniform views of the three polyline kinds. MoedLwPolyLine and Moed2dPolyLine present a
// lightweight or 2D polyline as one composite geometry curve of line and arc curves, one
// per drawn segment, with a map from vertex number to curve number; Moed2dPolyLine and
// Moed3dPolyLine read and edit vertices by an index that counts only the vertices that are
// not erased, in forward order.
//
// The views never own their source polyline: the caller keeps it open for as long as the
// view is used (open for write when vertices are added). A vertex index equal to or beyond
// the number of vertices gives 3 (eInvalidInput) from every vertex operation.
#pragma once

#include <algorithm>
#include <iterator>
#include <utility>

#include <plinthos/export.h>
#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_polyline.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/composite_curve3d.h>
#include <sdk/ge/line3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/od_array.h>

// The composite curve and the vertex map shared by the lightweight and 2D views. The
// geometry-curve base is never set: the composite curve is the view's geometry.
class PLINTHOS_API MoedPolyLine : public OdGeCurve3d {
  public:
    MoedPolyLine();
    MoedPolyLine(const MoedPolyLine& other);
    MoedPolyLine(MoedPolyLine&& other) noexcept;
    MoedPolyLine& operator=(const MoedPolyLine& other);
    MoedPolyLine& operator=(MoedPolyLine&& other) noexcept;
    ~MoedPolyLine() override;

    const OdGeCompositeCurve3d& OdGePolyline() const { return m_polyline; }
    // The first vertex (searching from vertex 0) whose segment made the given curve; false
    // when none did.
    bool GetPolylineVert(unsigned int curveIndex, unsigned int& vertex) const;
    double globalToLocalParam(double param, int& segment) const;
    double localToGlobalParam(double param, int segment) const;
    // The composite curve's parameter of the point.
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;

  protected:
    // Entries appended one by one: a few beside the view (most polylines have a handful
    // of vertices), more on the heap.
    class VertexMap {
      public:
        VertexMap() = default;
        VertexMap(const VertexMap& other) = default;
        VertexMap& operator=(const VertexMap& other) = default;
        // A moved-from map is empty, as a moved-from array is.
        VertexMap(VertexMap&& other) noexcept { *this = std::move(other); }
        VertexMap& operator=(VertexMap&& other) noexcept {
            if (this != &other) {
                m_size = std::exchange(other.m_size, 0);
                std::copy(std::begin(other.m_few), std::end(other.m_few), m_few);
                m_more = std::move(other.m_more);
            }
            return *this;
        }
        ~VertexMap() = default;

        unsigned int size() const { return m_size; }
        int operator[](unsigned int v) const { return m_size <= kFew ? m_few[v] : m_more[v]; }
        void reserve(unsigned int count) {
            if (count > kFew) {
                m_more.reserve(count);
            }
        }
        void append(int entry) {
            if (m_size < kFew) {
                m_few[m_size++] = entry;
                return;
            }
            if (m_size == kFew) {
                for (const int e : m_few) {
                    m_more.append(e);
                }
            }
            m_more.append(entry);
            ++m_size;
        }

      private:
        static constexpr unsigned int kFew = 8;
        unsigned int m_size = 0;
        int m_few[kFew] = {};
        OdArray<int> m_more;  // every entry, once there are more than kFew
    };

    // Entry v: the index in the composite curve of the curve made for segment v (the one
    // starting at vertex v), -1 when the segment made none (zero length, a point, the
    // last vertex of an open polyline).
    VertexMap m_vertexMap;
    OdGeCompositeCurve3d m_polyline;
};

class PLINTHOS_API MoedLwPolyLine : public MoedPolyLine {
  public:
    // One curve per line or arc segment, owned by the composite curve. With extendTo, a
    // straight first or last segment of the polyline is stretched about its inner end so
    // that it reaches past its one meeting point with extendTo, when that lies beyond its
    // free end (to twice that distance). 3 for a null polyline or one without a drawn
    // segment; a failing segment read's code. Setting a view again replaces its curve and map;
    // on a failure both stay as they were.
    OdResult Set(const OdDbPolyline* pline, const OdGeLine3d* extendTo);
};

class PLINTHOS_API Moed2dPolyLine : public MoedLwPolyLine {
  public:
    Moed2dPolyLine();
    // Copies are deep: the converted polyline is a copy of its own.
    Moed2dPolyLine(const Moed2dPolyLine& other);
    Moed2dPolyLine(Moed2dPolyLine&& other) noexcept;
    Moed2dPolyLine& operator=(const Moed2dPolyLine& other);
    Moed2dPolyLine& operator=(Moed2dPolyLine&& other) noexcept;
    ~Moed2dPolyLine() override;

    // 3 for null. A spline-fit polyline (quadratic or cubic) is kept unconverted: 0 with an
    // empty composite curve. Any other is converted into a lightweight copy outside the
    // database and set as MoedLwPolyLine::Set does.
    OdResult Set(const OdDb2dPolyline* pline, const OdGeLine3d* extendTo);

    unsigned int numVerts() const;
    // On 0 the vertex is open for write (or, outside a database, the vertex itself); the
    // caller closes it.
    OdResult getVertexAt(unsigned int index, OdDb2dVertex*& vertex);
    // World coordinates.
    OdResult getPointAt(unsigned int index, OdGePoint3d& point);
    OdResult getBulgeAt(unsigned int index, double& bulge);
    OdResult getWidthsAt(unsigned int index, double& startWidth, double& endWidth);
    OdResult setBulgeAt(unsigned int index, const double& bulge);
    OdResult setWidthsAt(unsigned int index, const double& startWidth, const double& endWidth);
    // The point in world coordinates; a width of 0 leaves the vertex's width as it is.
    OdResult setPointAt(unsigned int index, const OdGePoint3d& point, double bulge,
                        double startWidth, double endWidth);
    // A new vertex at the world point, inserted so that it becomes vertex index.
    OdResult addVertexAt(unsigned int index, const OdGePoint3d& point, double bulge,
                         double startWidth, double endWidth);
    OdResult removeVertexAt(unsigned int index);
    OdGeVector3d normal();
    int isClosed() const;
    // The curve's own closedness test, kept beside the source's flag above.
    bool isClosed(const OdGeTol& tol) const override { return MoedLwPolyLine::isClosed(tol); }
    // Of the converted copy; 3 for a spline-fit polyline.
    OdResult segType(unsigned int index, OdDbPolyline::SegType& type);
    OdResult getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const;
    OdResult getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const;

  private:
    const OdDb2dPolyline* m_source = nullptr;
    OdDbPolyline m_converted;
    int m_isConverted = 0;
};

class PLINTHOS_API Moed3dPolyLine {
  public:
    explicit Moed3dPolyLine(OdDb3dPolyline* pline);
    Moed3dPolyLine(const Moed3dPolyLine& other) = default;
    Moed3dPolyLine& operator=(const Moed3dPolyLine& other) = default;
    Moed3dPolyLine& operator=(Moed3dPolyLine&& other) = default;

    // 3 (n untouched) when the polyline gives no vertex iterator.
    OdResult getNumVerts(unsigned int& count);
    OdResult getPointAt(unsigned int index, OdGePoint3d& point);
    OdResult setPointAt(unsigned int index, const OdGePoint3d& point);
    OdResult addVertexAt(unsigned int index, const OdGePoint3d& point);
    OdResult removeVertexAt(unsigned int index);

  private:
    OdResult getVertexAt(unsigned int index, OdDb3dPolylineVertex*& vertex);

    OdDb3dPolyline* m_source;
};
