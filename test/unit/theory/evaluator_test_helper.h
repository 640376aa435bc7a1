/* Term construction for the evaluator's tests. */
#ifndef QUZO__TEST__UNIT__THEORY__EVALUATOR_TEST_HELPER_H
#define QUZO__TEST__UNIT__THEORY__EVALUATOR_TEST_HELPER_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "util/bitvector.h"
#include "util/integer.h"
#include "util/rational.h"
#include "util/string.h"

namespace quzo::internal::test
{

/** Short names for the constants and terms that the tests build. */
class TermMaker
{
 public:
  TermMaker() : d_nm(NodeManager::currentNodeManager()), d_u(d_nm->mkSort("U"))
  {
  }

  Node tt() { return d_nm->mkConst(true); }
  Node ff() { return d_nm->mkConst(false); }
  Node num(int64_t n) { return d_nm->mkConstInt(Rational(Integer(n))); }
  Node real(int64_t p, int64_t q)
  {
    return d_nm->mkConstReal(Rational(Integer(p), Integer(q)));
  }
  /** An integer far beyond 2^32. */
  Node big() { return d_nm->mkConstInt(Rational(Integer(2).pow(70))); }
  Node bv(uint32_t w, const Integer& v)
  {
    return d_nm->mkConst(BitVector(w, v));
  }
  Node bv(uint32_t w, uint64_t v) { return bv(w, Integer(v)); }
  Node bv(uint32_t w, int v) { return bv(w, Integer(v)); }
  Node str(const std::string& s) { return d_nm->mkConst(String(s, false)); }
  Node codePoint(unsigned c)
  {
    return d_nm->mkConst(String(std::vector<unsigned>{c}));
  }
  Node mk(Kind k, TNode a) { return d_nm->mkNode(k, a); }
  Node mk(Kind k, TNode a, TNode b) { return d_nm->mkNode(k, a, b); }
  Node mk(Kind k, TNode a, TNode b, TNode c)
  {
    return d_nm->mkNode(k, a, b, c);
  }
  Node mk(Kind k, std::initializer_list<TNode> children)
  {
    return d_nm->mkNode(k, children);
  }
  Node mk(Kind k, const std::vector<Node>& children)
  {
    return d_nm->mkNode(k, children);
  }
  Node extract(uint32_t h, uint32_t l, TNode a)
  {
    return d_nm->mkNode(d_nm->mkConst(BitVectorExtract(h, l)), {a});
  }
  Node signExtend(uint32_t k, TNode a)
  {
    return d_nm->mkNode(d_nm->mkConst(BitVectorSignExtend(k)), {a});
  }
  Node zeroExtend(uint32_t k, TNode a)
  {
    return d_nm->mkNode(d_nm->mkConst(BitVectorZeroExtend(k)), {a});
  }
  Node intToBv(uint32_t k, TNode a)
  {
    return d_nm->mkNode(d_nm->mkConst(IntToBitVector(k)), {a});
  }

  NodeManager* d_nm;
  TypeNode d_u;
};

}  // namespace quzo::internal::test

#endif
