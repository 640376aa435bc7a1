/*
 * The built-in, Boolean and UF rewriters together on random terms with
 * lambdas (applied, nested, binding names that their bodies also bind),
 * distinct, if-then-else and the Boolean connectives: rewriting reaches a
 * fixpoint in one call, and the rewritten term has the value of the
 * original under random finite interpretations of the sort and symbols.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "common/random_uf.h"
#include "expr/node_manager.h"
#include "theory/rewrite_proof_env.h"

namespace quzo::internal::test
{
namespace
{

/** A finite interpretation: U is {0, .., size-1}. */
struct Interpretation
{
  int d_size;
  std::map<Node, int> d_values;
  /** Tables of f (by argument), g (a * size + b) and p. */
  std::vector<int> d_f, d_g, d_p;
};

class RandomTerms
{
 public:
  RandomTerms(NodeManager* nm, uint32_t seed) : d_gen(nm, seed), d_nm(nm)
  {
    for (const char* n : {"x", "y"})
    {
      d_vars.push_back(nm->mkBoundVar(n, d_gen.d_sort));
    }
  }

  /** A term of sort U; bound variables in scope may occur. */
  Node term(int depth, const std::vector<Node>& scope)
  {
    size_t choice = depth == 0 ? d_gen.pick(2) : d_gen.pick(8);
    switch (choice)
    {
      case 0:
        if (!scope.empty() && d_gen.pick(2)) return scope[d_gen.pick(scope.size())];
        return d_gen.d_consts[d_gen.pick(3)];
      case 1: return d_gen.d_consts[d_gen.pick(4)];
      case 2:
        return d_nm->mkNode(kind::APPLY_UF, d_gen.d_f, term(depth - 1, scope));
      case 3:
        return d_nm->mkNode(kind::APPLY_UF, {d_gen.d_g, term(depth - 1, scope),
                                             term(depth - 1, scope)});
      case 4:
        return formula(depth - 1, scope)
            .iteNode(term(depth - 1, scope), term(depth - 1, scope));
      default: return application(depth - 1, scope);
    }
  }

  /**
   * A lambda of one or two of the variables x, y applied to arguments; the
   * body may use the variables of the enclosing scope too, and may bind
   * them again.
   */
  Node application(int depth, const std::vector<Node>& scope)
  {
    size_t arity = 1 + d_gen.pick(2);
    std::vector<Node> vars(d_vars.begin(), d_vars.begin() + arity);
    if (arity == 2 && d_gen.pick(2)) std::swap(vars[0], vars[1]);
    std::vector<Node> inner = scope;
    inner.insert(inner.end(), vars.begin(), vars.end());
    Node lambda = d_nm->mkNode(kind::LAMBDA,
                               d_nm->mkNode(kind::BOUND_VAR_LIST, vars),
                               term(depth, inner));
    std::vector<Node> app{lambda};
    for (size_t i = 0; i < arity; ++i) app.push_back(term(depth, scope));
    return d_nm->mkNode(kind::APPLY_UF, app);
  }

  /** A Boolean formula over equalities, distinct, p and q, r. */
  Node formula(int depth, const std::vector<Node>& scope)
  {
    size_t choice = depth == 0 ? d_gen.pick(4) : d_gen.pick(9);
    switch (choice)
    {
      case 0: return d_gen.d_bools[d_gen.pick(2)];
      case 1:
        return d_nm->mkNode(kind::APPLY_UF, d_gen.d_p, term(depth, scope));
      case 2: return term(depth, scope).eqNode(term(depth, scope));
      case 3:
      {
        std::vector<Node> ts;
        for (size_t i = 0, n = 2 + d_gen.pick(3); i < n; ++i)
        {
          ts.push_back(term(depth, scope));
        }
        return d_nm->mkNode(kind::DISTINCT, ts);
      }
      case 4: return formula(depth - 1, scope).notNode();
      case 5:
        return formula(depth - 1, scope).andNode(formula(depth - 1, scope));
      case 6:
        return formula(depth - 1, scope).orNode(formula(depth - 1, scope));
      case 7:
        return d_nm->mkNode(kind::XOR, formula(depth - 1, scope),
                            formula(depth - 1, scope));
      default:
        return formula(depth - 1, scope)
            .iteNode(formula(depth - 1, scope), formula(depth - 1, scope));
    }
  }

  Interpretation interpretation()
  {
    Interpretation m;
    m.d_size = 1 + int(d_gen.pick(3));
    auto value = [&]() { return int(d_gen.pick(m.d_size)); };
    for (const Node& c : d_gen.d_consts) m.d_values[c] = value();
    for (const Node& b : d_gen.d_bools) m.d_values[b] = int(d_gen.pick(2));
    for (int i = 0; i < m.d_size; ++i) m.d_f.push_back(value());
    for (int i = 0; i < m.d_size * m.d_size; ++i) m.d_g.push_back(value());
    for (int i = 0; i < m.d_size; ++i) m.d_p.push_back(int(d_gen.pick(2)));
    return m;
  }

  /**
   * The value of t (a U element, or 0/1 for a formula) under m, with the
   * bound variables valued by env. Recursion follows the depth of the
   * generated terms, which is small.
   */
  int eval(TNode t, const Interpretation& m, std::map<Node, int>& env)
  {
    auto ev = [&](TNode c) { return eval(c, m, env); };
    switch (t.getKind())
    {
      case kind::CONST_BOOLEAN: return t.getConst<bool>() ? 1 : 0;
      case kind::BOUND_VARIABLE: return env.at(t);
      case kind::NOT: return 1 - ev(t[0]);
      case kind::AND:
      case kind::OR:
      {
        int decisive = t.getKind() == kind::AND ? 0 : 1;
        for (TNode c : t)
        {
          if (ev(c) == decisive) return decisive;
        }
        return 1 - decisive;
      }
      case kind::XOR: return ev(t[0]) != ev(t[1]) ? 1 : 0;
      case kind::IMPLIES: return ev(t[0]) == 0 || ev(t[1]) == 1 ? 1 : 0;
      case kind::EQUAL: return ev(t[0]) == ev(t[1]) ? 1 : 0;
      case kind::ITE: return ev(t[0]) ? ev(t[1]) : ev(t[2]);
      case kind::DISTINCT:
      {
        std::vector<int> seen;
        for (TNode c : t) seen.push_back(ev(c));
        for (size_t i = 0; i < seen.size(); ++i)
          for (size_t j = i + 1; j < seen.size(); ++j)
            if (seen[i] == seen[j]) return 0;
        return 1;
      }
      case kind::APPLY_UF:
      {
        TNode op = t.getOperator();
        std::vector<int> args;
        for (TNode c : t) args.push_back(ev(c));
        if (op == d_gen.d_f) return m.d_f[args[0]];
        if (op == d_gen.d_g) return m.d_g[args[0] * m.d_size + args[1]];
        if (op == d_gen.d_p) return m.d_p[args[0]];
        EXPECT_EQ(op.getKind(), kind::LAMBDA) << t;
        std::map<Node, int> inner = env;
        for (size_t i = 0; i < args.size(); ++i) inner[op[0][i]] = args[i];
        return eval(op[1], m, inner);
      }
      default:
      {
        auto it = m.d_values.find(t);
        EXPECT_NE(it, m.d_values.end()) << "unexpected term " << t;
        return it == m.d_values.end() ? 0 : it->second;
      }
    }
  }

  RandomUf d_gen;
  NodeManager* d_nm;
  std::vector<Node> d_vars;
};

TEST(RewriterRandom, LambdasDistinctAndConnectivesReachAFixpointAndKeepValues)
{
  RewriteProofEnv env(false);
  theory::Rewriter* rr = env.rewriter();
  RandomTerms gen(env.nm(), 2718);
  int changed = 0, betaReduced = 0;
  for (int i = 0; i < 600; ++i)
  {
    Node t = gen.formula(3, {});
    Node r = rr->rewrite(t);
    ASSERT_EQ(rr->rewrite(r), r) << "not a fixpoint: " << t << " -> " << r;
    changed += r != t ? 1 : 0;
    bool hadLambda = t.toString().find("lambda") != std::string::npos;
    betaReduced += hadLambda && r.toString().find("lambda") == std::string::npos;
    for (int k = 0; k < 8; ++k)
    {
      Interpretation m = gen.interpretation();
      std::map<Node, int> env0;
      ASSERT_EQ(gen.eval(t, m, env0), gen.eval(r, m, env0))
          << t << "\n  rewrites to " << r << "\n  domain size " << m.d_size;
    }
  }
  EXPECT_GT(changed, 300);
  EXPECT_GT(betaReduced, 100);
}

}  // namespace
}  // namespace quzo::internal::test
