/*
 * Random QF_UF problems for the differential tests: terms over the
 * constants a..e of an uninterpreted sort U with f : U -> U,
 * g : U x U -> U and the predicate p : U -> Bool, optionally with term
 * if-then-elses over the Boolean constants q and r; atoms, literals, their
 * conjunctions and random Boolean formulas over them; and the SMT-LIB
 * declarations that z3 needs to read them back.
 */
#ifndef QUZO__TEST__UNIT__COMMON__RANDOM_UF_H
#define QUZO__TEST__UNIT__COMMON__RANDOM_UF_H

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/random_formula.h"
#include "expr/node_manager.h"

namespace quzo::internal::test
{

class RandomUf
{
 public:
  /** Makes the symbols in nm; the same seed gives the same problems. */
  RandomUf(NodeManager* nm, uint32_t seed) : d_nm(nm), d_rng(seed)
  {
    d_sort = nm->mkSort("U");
    TypeNode b = nm->booleanType();
    for (const char* n : {"a", "b", "c", "d", "e"})
    {
      d_consts.push_back(nm->mkVar(n, d_sort, true));
    }
    for (const char* n : {"q", "r"}) d_bools.push_back(nm->mkVar(n, b, true));
    d_f = nm->mkVar("f", nm->mkFunctionType(d_sort, d_sort), true);
    d_g = nm->mkVar("g", nm->mkFunctionType({d_sort, d_sort}, d_sort), true);
    d_p = nm->mkVar("p", nm->mkFunctionType(d_sort, b), true);
  }

  std::mt19937& rng() { return d_rng; }
  /** A number in [0, n). */
  size_t pick(size_t n) { return d_rng() % n; }

  /** A term of at most the depth; with ite, term if-then-elses occur. */
  Node term(int depth, bool ite)
  {
    size_t choice = depth == 0 ? 0 : pick(ite ? 6 : 5);
    if (choice <= 1) return d_consts[pick(d_consts.size())];
    if (choice <= 3) return d_nm->mkNode(kind::APPLY_UF, d_f, term(depth - 1, ite));
    if (choice == 4)
    {
      return d_nm->mkNode(kind::APPLY_UF,
                          {d_g, term(depth - 1, ite), term(depth - 1, ite)});
    }
    return d_bools[pick(2)].iteNode(term(depth - 1, ite), term(depth - 1, ite));
  }

  /**
   * An equality of two different terms or a predicate application; with
   * ite, also a Boolean constant and term if-then-elses.
   */
  Node atom(bool ite)
  {
    size_t choice = pick(6);
    if (choice == 0) return d_nm->mkNode(kind::APPLY_UF, d_p, term(2, ite));
    if (choice == 1 && ite) return d_bools[pick(2)];
    Node l = term(2, ite);
    Node r = term(2, ite);
    while (r == l) r = term(2, ite);
    return l.eqNode(r);
  }
  /** An atom without if-then-elses, negated one time in three. */
  Node literal()
  {
    Node a = atom(false);
    return pick(3) == 0 ? a.notNode() : a;
  }
  /** Between lo and hi literals, for a conjunction. */
  std::vector<Node> literals(size_t lo, size_t hi)
  {
    std::vector<Node> out;
    for (size_t i = 0, n = lo + pick(hi - lo + 1); i < n; ++i)
    {
      out.push_back(literal());
    }
    return out;
  }
  /** `count` random formulas of the depth over `atoms` fresh atoms. */
  std::vector<Node> formulas(size_t count, size_t atoms, int depth)
  {
    std::vector<Node> leaves;
    for (size_t i = 0; i < atoms; ++i) leaves.push_back(atom(true));
    std::vector<Node> out;
    for (size_t i = 0; i < count; ++i)
    {
      out.push_back(randomFormula(d_nm, d_rng, leaves, depth));
    }
    return out;
  }

  /** The logic and the declarations of every symbol, for z3. */
  std::string declarations(const std::string& logic = "QF_UF") const
  {
    std::ostringstream s;
    s << "(set-logic " << logic << ")\n(declare-sort U 0)\n";
    for (const Node& c : d_consts) s << "(declare-const " << c << " U)\n";
    for (const Node& c : d_bools) s << "(declare-const " << c << " Bool)\n";
    s << "(declare-fun f (U) U)\n(declare-fun g (U U) U)\n"
         "(declare-fun p (U) Bool)\n";
    return s.str();
  }
  /** The declarations, the assertions and one check-sat. */
  std::string script(const std::vector<Node>& assertions) const
  {
    std::ostringstream s;
    s << declarations();
    for (const Node& a : assertions) s << "(assert " << a << ")\n";
    s << "(check-sat)\n";
    return s.str();
  }

  /** Every symbol: constants, Boolean constants, then f, g and p. */
  std::vector<Node> symbols() const
  {
    std::vector<Node> out = d_consts;
    out.insert(out.end(), d_bools.begin(), d_bools.end());
    out.insert(out.end(), {d_f, d_g, d_p});
    return out;
  }

  NodeManager* d_nm;
  std::mt19937 d_rng;
  TypeNode d_sort;
  std::vector<Node> d_consts;
  std::vector<Node> d_bools;
  Node d_f, d_g, d_p;
};

}  // namespace quzo::internal::test

#endif
