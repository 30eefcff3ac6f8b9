// A chain of curves. Its parameter runs through the pieces' own intervals laid end to
// end from 0: piece i covers [G_i, G_i + length of its interval], G_0 = 0.
#pragma once

#include <sdk/ge/curve3d.h>

class OdGeCompositeCurve3d : public OdGeCurve3d {
  public:
    OdGeCompositeCurve3d();
    // See setCurveList.
    OdGeCompositeCurve3d(const OdArray<OdGeCurve3d*>& curveList,
                         const OdArray<int>& isOwnerOfCurves);
    // Copies own copies of every piece.
    OdGeCompositeCurve3d(const OdGeCompositeCurve3d& other);
    OdGeCompositeCurve3d& operator=(const OdGeCompositeCurve3d& other);
    OdGeCompositeCurve3d(OdGeCompositeCurve3d&& other) noexcept;
    OdGeCompositeCurve3d& operator=(OdGeCompositeCurve3d&& other) noexcept;
    ~OdGeCompositeCurve3d() override;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3d* copy() const override;
    bool isEqualTo(const OdGeEntity3d& other,
                   const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

    // Replaces the pieces. A piece whose owner flag is non-zero is taken over and deleted
    // with the composite; any other is copied, the caller keeping its own. Null pieces
    // are skipped; a missing flag counts as 0.
    OdGeCompositeCurve3d& setCurveList(const OdArray<OdGeCurve3d*>& curveList,
                                       const OdArray<int>& isOwnerOfCurves);
    // The composite's own pieces, valid while it lives and is not changed.
    void getCurveList(OdArray<OdGeCurve3d*>& curveList) const;
    int numCurves() const { return static_cast<int>(m_curves.size()); }

    // Local parameter of the piece that holds the global one (segNum is its index; the
    // first piece below the start, the last above the end).
    double globalToLocalParam(double param, int& segNum) const;
    double localToGlobalParam(double param, int segNum) const;

    void getInterval(OdGeInterval& interval) const override;
    OdGeCurve3d& reverseParam() override;
    OdGePoint3d closestPointTo(const OdGePoint3d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const override;
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPlanar(OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isDegenerate(OdGe::EntityId& degenerateType,
                      const OdGeTol& tol = OdGeContext::gTol) const override;
    double length(double fromParam, double toParam,
                  double tol = OdGeContext::gTol.equalPoint()) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    void getSamplePoints(double fromParam, double toParam, double approxEps,
                         OdGePoint3dArray& pointArray, OdGeDoubleArray& paramArray) const override;
    using OdGeCurve3d::getSamplePoints;

  protected:
    void evaluate(double param, int numDeriv, OdGePoint3d& point,
                  OdGeVector3d* derivs) const override;

  private:
    void clear();
    // The local parameter on a given piece (no search).
    double globalToLocalParamIn(double param, int segNum) const;
    // The global parameter at the start of each piece: beside the composite for a few
    // pieces (most composites have a handful), else in m_moreStarts.
    static constexpr unsigned kFewPieces = 8;
    const double* starts() const {
        return m_curves.size() <= kFewPieces ? m_fewStarts : m_moreStarts.getPtr();
    }
    double pieceStart(int i) const { return starts()[i]; }

    OdArray<OdGeCurve3d*> m_curves;  // owned
    double m_fewStarts[kFewPieces] = {};
    OdArray<double> m_moreStarts;
    double m_end = 0.0;
};
