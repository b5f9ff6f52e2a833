/*
 * Filters integer matrices. The base Apply fills the result by calling Value for each cell. The
 * weighted-maximum filter computes a single cell in Value and overrides Apply to reach the same
 * results: for each kernel weight it sweeps the shifted matrix rows, keeps the running maximum of
 * the products in the result, and divides once at the end.
 */
#include "gui/Painter/Filter.h"

#include <algorithm>

#include "platform/Assert.h"

void Filter::Apply(const std::int32_t* matrix, int rows, int columns, std::int32_t* result) const {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      result[row * columns + column] = Value(matrix, rows, columns, row, column);
    }
  }
}

NeighborWeightedFilter::NeighborWeightedFilter(std::vector<std::int32_t> weights, int rx, int ry,
                                               std::int32_t divisor)
    : weights_(std::move(weights)), rx_(rx), ry_(ry), divisor_(divisor) {
  ASSERT(rx >= 0 && ry >= 0 && divisor > 0);
  ASSERT(weights_.size() == static_cast<std::size_t>((2 * rx + 1) * (2 * ry + 1)));
}

std::int32_t NeighborWeightedFilter::Value(const std::int32_t* matrix, int rows, int columns, int row,
                                           int column) const {
  // The neighbourhood is clamped to the matrix: at row 0 with rx 2, i runs from 0 to 2.
  int firstI = std::max(-rx_, -row), lastI = std::min(rx_, rows - 1 - row);
  int firstJ = std::max(-ry_, -column), lastJ = std::min(ry_, columns - 1 - column);
  // Starting at 0 means negative products never win and an all-zero neighbourhood yields 0.
  std::int32_t strongest = 0;
  for (int i = firstI; i <= lastI; ++i) {
    const std::int32_t* cells = matrix + static_cast<std::size_t>(row + i) * columns + column;
    // This points at the centre of kernel row i, so weights[j] with negative j reaches left of the
    // centre.
    const std::int32_t* weights = &weights_[(i + rx_) * (2 * ry_ + 1) + ry_];
    for (int j = firstJ; j <= lastJ; ++j) strongest = std::max(strongest, cells[j] * weights[j]);
  }
  // The division comes after the maximum: a strongest product of 300 with divisor 256 gives 1.
  return strongest / divisor_;
}

void NeighborWeightedFilter::Apply(const std::int32_t* matrix, int rows, int columns, std::int32_t* result) const {
  // Starting from zero matches the floor of 0 in Value.
  std::fill(result, result + static_cast<std::size_t>(rows) * columns, 0);
  for (int i = -rx_; i <= rx_; ++i) {
    for (int j = -ry_; j <= ry_; ++j) {
      std::int32_t weight = Weight(i + rx_, j + ry_);
      // These ranges keep column + j inside [0, columns): for j = -1 the columns run from 1 to
      // columns - 1.
      int firstColumn = std::max(0, -j), lastColumn = std::min(columns, columns - j);
      for (int row = std::max(0, -i); row < std::min(rows, rows - i); ++row) {
        // Offsetting by j makes cells[column] read matrix[row + i][column + j].
        const std::int32_t* cells = matrix + static_cast<std::size_t>(row + i) * columns + j;
        std::int32_t* strongest = result + static_cast<std::size_t>(row) * columns;
        for (int column = firstColumn; column < lastColumn; ++column) {
          strongest[column] = std::max(strongest[column], cells[column] * weight);
        }
      }
    }
  }
  // As in Value, the maximum comes first and one integer division follows.
  for (std::size_t k = 0; k < static_cast<std::size_t>(rows) * columns; ++k) result[k] /= divisor_;
}
