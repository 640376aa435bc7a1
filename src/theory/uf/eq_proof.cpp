/* Proof records of the equality engine: printing and teardown. */
#include "theory/uf/eq_proof.h"

#include <ostream>
#include <sstream>

namespace quzo::internal::theory::eq
{

EqProof::~EqProof()
{
  // A tree as deep as a term would overflow the stack if each record
  // destroyed its children recursively; take over the children of every
  // record that dies here instead.
  std::vector<std::shared_ptr<EqProof>> pending = std::move(d_children);
  while (!pending.empty())
  {
    std::shared_ptr<EqProof> c = std::move(pending.back());
    pending.pop_back();
    if (c != nullptr && c.use_count() == 1)
    {
      for (std::shared_ptr<EqProof>& g : c->d_children)
      {
        pending.push_back(std::move(g));
      }
      c->d_children.clear();
    }
  }
}

namespace
{

void indent(std::ostream& out, unsigned depth)
{
  for (unsigned i = 0; i < depth; ++i) out << "  ";
}

}  // namespace

void EqProof::printTree(std::ostream& out, unsigned depth) const
{
  struct Frame
  {
    const EqProof* d_pf;
    unsigned d_depth;
    size_t d_next;
  };
  std::vector<Frame> stack;
  stack.push_back(Frame{this, depth, 0});
  while (!stack.empty())
  {
    Frame& f = stack.back();
    const EqProof* pf = f.d_pf;
    const unsigned d = f.d_depth;
    const size_t n = pf->d_children.size();
    if (f.d_next == 0)
    {
      indent(out, d);
      out << eq::toString(pf->d_id) << "(";
      if (n == 0 && pf->d_node.isNull())
      {
        out << ")";
        stack.pop_back();
        continue;
      }
      if (!pf->d_node.isNull())
      {
        out << std::endl;
        indent(out, d + 1);
        out << pf->d_node;
        if (n > 0) out << ",";
      }
    }
    else if (f.d_next < n)
    {
      // Between two children: the comma on a line of its own.
      indent(out, d + 1);
      out << ",";
    }
    if (f.d_next < n)
    {
      out << std::endl;
      const EqProof* child = pf->d_children[f.d_next].get();
      ++f.d_next;
      stack.push_back(Frame{child, d + 1, 0});
      continue;
    }
    if (n > 0) indent(out, d);
    out << ")" << std::endl;
    stack.pop_back();
  }
}

std::string EqProof::toString(unsigned depth) const
{
  std::stringstream ss;
  printTree(ss, depth);
  return ss.str();
}

std::ostream& operator<<(std::ostream& out, const EqProof& pf)
{
  pf.printTree(out, 0);
  return out;
}

}  // namespace quzo::internal::theory::eq
