// Filters over integer matrices (row-major, `rows` x `columns`), as the glow
// painter uses them on a caption's luminance.
#pragma once

#include <cstdint>
#include <vector>

class Filter {
 public:
  virtual ~Filter() = default;
  // The filtered value at (row, column) of the matrix.
  virtual std::int32_t Value(const std::int32_t* matrix, int rows, int columns, int row, int column) const = 0;
  // Every value of the matrix into `result` (rows * columns), as Value gives them.
  virtual void Apply(const std::int32_t* matrix, int rows, int columns, std::int32_t* result) const;
};

// A weighted maximum, not a sum: the value at (y, x) is the largest
// matrix[y + i][x + j] * weight[i + rx][j + ry] over the neighbourhood
// -rx <= i <= rx, -ry <= j <= ry that lies inside the matrix (0 if none is
// larger), divided by the divisor (integer division). So the glow at a pixel
// is the strongest weighted coverage near it.
class NeighborWeightedFilter final : public Filter {
 public:
  // `weights` has (2 * rx + 1) rows of (2 * ry + 1) values.
  NeighborWeightedFilter(std::vector<std::int32_t> weights, int rx, int ry, std::int32_t divisor);

  std::int32_t Weight(int i, int j) const { return weights_[i * (2 * ry_ + 1) + j]; }
  int Rx() const { return rx_; }
  int Ry() const { return ry_; }
  std::int32_t Divisor() const { return divisor_; }

  std::int32_t Value(const std::int32_t* matrix, int rows, int columns, int row, int column) const override;
  // Kernel cell by kernel cell over whole rows, which the compiler vectorises.
  void Apply(const std::int32_t* matrix, int rows, int columns, std::int32_t* result) const override;

 private:
  std::vector<std::int32_t> weights_;
  int rx_;
  int ry_;
  std::int32_t divisor_;
};
