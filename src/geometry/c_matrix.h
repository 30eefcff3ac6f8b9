// A dense matrix of doubles with an LU decomposition and an inverse made from it; the
// closed-spline derivative solves its small systems with it.
#pragma once

#include <memory>
#include <vector>

#include <plinthos/export.h>

class CMatrix {
  public:
    CMatrix();  // 0 x 0, no storage
    // All elements 0.0; a negative size counts as 0.
    CMatrix(int rows, int cols);
    // Same size and elements; the pivot vector of a decomposition is not copied.
    CMatrix(const CMatrix& other);
    CMatrix& operator=(const CMatrix& other);
    virtual ~CMatrix();

    // Frees and reallocates; all elements 0.0.
    void Resize(int rows, int cols);

    // No index checks.
    double GetAt(int i, int j) const { return m_data[i][j]; }
    void SetAt(int i, int j, double value) { m_data[i][j] = value; }
    int GetRows() const { return m_rows; }
    int GetCols() const { return m_cols; }
    // Parity of the row exchanges of the last decomposition (+1 or -1).
    int GetSign() const { return m_sign; }

    // The product; a zero matrix of this->rows x other.cols when the sizes do not fit.
    CMatrix operator*(const CMatrix& other) const;
    CMatrix& operator*=(double factor);

    // In place, with partial pivoting (the first row of largest magnitude), storing the
    // negated multipliers below the diagonal. A zero pivot skips its column; the result
    // says whether every pivot was non-zero. False for a matrix that is not square.
    bool LUDecompose();
    // Replaces the decomposed matrix by the inverse of the original. False, leaving the
    // matrix alone, when no decomposition was made or it met a zero pivot (a singular
    // matrix has no inverse).
    bool Inverse();

  private:
    void allocate(int rows, int cols);

    int m_rows = 0;
    int m_cols = 0;
    std::vector<int> m_pivot;
    std::unique_ptr<std::unique_ptr<double[]>[]> m_data;  // one array per row
    int m_sign = 1;
    bool m_singular = false;  // the last decomposition met a zero pivot
};
