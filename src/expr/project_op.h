/*
 * ProjectOp: the payload of the projection operators of tuples, relations
 * and tables: a list of column indices.
 */
#ifndef QUZO__EXPR__PROJECT_OP_H
#define QUZO__EXPR__PROJECT_OP_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace quzo::internal
{

class ProjectOp
{
 public:
  explicit ProjectOp(std::vector<uint32_t> indices)
      : d_indices(std::move(indices))
  {
  }
  const std::vector<uint32_t>& getIndices() const { return d_indices; }
  bool operator==(const ProjectOp& op) const
  {
    return d_indices == op.d_indices;
  }

 private:
  std::vector<uint32_t> d_indices;
};

/** h = 10 h + index over the indices, in 64-bit arithmetic. */
struct ProjectOpHashFunction
{
  size_t operator()(const ProjectOp& op) const;
};

/** "ProjectOp" when empty, else "(ProjectOp", " " index each, ")". */
std::ostream& operator<<(std::ostream& out, const ProjectOp& op);

}  // namespace quzo::internal

#endif
