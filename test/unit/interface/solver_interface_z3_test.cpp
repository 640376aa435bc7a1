/*
 * Random QF_UF problems built only through the public interface (declared
 * sorts and functions, mkTerm with chains and folds, operators, the term
 * connectives) and solved with user levels and assumptions. Every answer
 * agrees with z3 and with a fresh solver on the same problem, and every sat
 * model is validated term by term: an evaluator of our own, fed only with
 * the values of constants and applications, must find each assertion and
 * assumption true, agree with getValue on every subterm, and see one value
 * per function at equal arguments.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "common/z3_checks.h"
#include "common/z3_oracle.h"
#include "interface/quzo_solver.h"

namespace quzo::test
{
namespace
{

/** The symbols of the problems, declared on one solver (not fresh, so every
 * solver on the term manager gets the same ones). */
struct Symbols
{
  Sort u;
  std::vector<Term> consts;  // of sort U
  std::vector<Term> bools;   // Boolean constants
  Term f, g, p, h;           // U -> U, U x U -> U, U -> Bool, Bool x U -> U

  explicit Symbols(Solver& s)
  {
    TermManager& tm = s.getTermManager();
    u = s.declareSort("U", 0, false);
    for (const char* n : {"a", "b", "c", "d", "e"})
    {
      consts.push_back(s.declareFun(n, {}, u, false));
    }
    for (const char* n : {"q", "r"})
    {
      bools.push_back(s.declareFun(n, {}, tm.getBooleanSort(), false));
    }
    f = s.declareFun("f", {u}, u, false);
    g = s.declareFun("g", {u, u}, u, false);
    p = s.declareFun("p", {u}, tm.getBooleanSort(), false);
    h = s.declareFun("h", {tm.getBooleanSort(), u}, u, false);
  }

  static std::string declarations()
  {
    return "(set-logic QF_UF)\n(declare-sort U 0)\n"
           "(declare-const a U)(declare-const b U)(declare-const c U)"
           "(declare-const d U)(declare-const e U)\n"
           "(declare-const q Bool)(declare-const r Bool)\n"
           "(declare-fun f (U) U)(declare-fun g (U U) U)"
           "(declare-fun p (U) Bool)(declare-fun h (Bool U) U)\n";
  }
};

/** Random terms and formulas over the symbols, by the interface's paths. */
class Generator
{
 public:
  Generator(TermManager& tm, const Symbols& sy, uint32_t seed)
      : d_tm(tm), d_sy(sy), d_rng(seed)
  {
  }

  size_t pick(size_t n) { return d_rng() % n; }

  Term term(int depth)
  {
    size_t c = depth == 0 ? 0 : pick(7);
    switch (c)
    {
      case 0:
      case 1: return d_sy.consts[pick(d_sy.consts.size())];
      case 2:
      case 3: return d_tm.mkTerm(Kind::APPLY_UF, {d_sy.f, term(depth - 1)});
      case 4:
        return d_tm.mkTerm(Kind::APPLY_UF,
                           {d_sy.g, term(depth - 1), term(depth - 1)});
      case 5:
        return d_tm.mkTerm(Kind::APPLY_UF,
                           {d_sy.h, atom(depth - 1), term(depth - 1)});
      default: return atom(depth - 1).iteTerm(term(depth - 1), term(depth - 1));
    }
  }

  /** An atom over terms of at most the depth. */
  Term atom(int depth = 2)
  {
    switch (pick(7))
    {
      case 0: return d_tm.mkTerm(Kind::APPLY_UF, {d_sy.p, term(depth)});
      case 1: return d_sy.bools[pick(2)];
      case 2:
        /* A chain: (and (= x y) (= y z)). */
        return d_tm.mkTerm(Kind::EQUAL, {term(depth), term(depth), term(1)});
      case 3:
        return d_tm.mkTerm(Kind::DISTINCT, {term(1), term(depth), term(1)});
      case 4: return term(depth).eqTerm(term(depth));
      default: return d_tm.mkTerm(Kind::EQUAL, {term(depth), term(depth)});
    }
  }

  Term formula(int depth)
  {
    if (depth == 0) return pick(4) == 0 ? atom().notTerm() : atom();
    switch (pick(9))
    {
      case 0: return formula(depth - 1).notTerm();
      case 1:
        return d_tm.mkTerm(Kind::AND, {formula(depth - 1), formula(depth - 1),
                                       formula(depth - 1)});
      case 2: return formula(depth - 1).orTerm(formula(depth - 1));
      case 3:
        /* A right fold: (=> x (=> y z)). */
        return d_tm.mkTerm(Kind::IMPLIES, {formula(depth - 1),
                                           formula(depth - 1),
                                           formula(depth - 1)});
      case 4:
        /* A left fold: (xor (xor x y) z). */
        return d_tm.mkTerm(Kind::XOR, {formula(depth - 1), formula(depth - 1),
                                       formula(depth - 1)});
      case 5:
        return d_tm.mkTerm(d_tm.mkOp(Kind::OR),
                           {formula(depth - 1), formula(depth - 1)});
      case 6:
        return formula(depth - 1).iteTerm(formula(depth - 1),
                                          formula(depth - 1));
      case 7: return formula(depth - 1).eqTerm(formula(depth - 1));
      default: return atom();
    }
  }

 private:
  TermManager& d_tm;
  const Symbols& d_sy;
  std::mt19937 d_rng;
};

/**
 * Evaluates terms in a model from the values of constants and of function
 * applications alone, and checks what it meets: every subterm's value is
 * getValue's, and a function takes one value at equal arguments.
 */
class ModelChecker
{
 public:
  ModelChecker(const Solver& s) : d_s(s), d_tm(s.getTermManager()) {}

  /** The value of t; failures are reported through gtest. */
  Term eval(const Term& t)
  {
    auto it = d_cache.find(t);
    if (it != d_cache.end()) return it->second;
    Term v;
    switch (t.getKind())
    {
      case Kind::CONSTANT:
      case Kind::CONST_BOOLEAN: v = d_s.getValue(t); break;
      case Kind::APPLY_UF:
      {
        std::vector<Term> key{t[0]};
        for (size_t i = 1; i < t.getNumChildren(); ++i)
        {
          key.push_back(eval(t[i]));
        }
        v = d_s.getValue(t);
        auto [pos, fresh] = d_apps.emplace(key, v);
        EXPECT_TRUE(fresh || pos->second == v)
            << "two values of one function at equal arguments: " << t;
        break;
      }
      case Kind::EQUAL: v = d_tm.mkBoolean(eval(t[0]) == eval(t[1])); break;
      case Kind::DISTINCT:
      {
        bool distinct = true;
        for (size_t i = 0; i < t.getNumChildren(); ++i)
        {
          for (size_t j = i + 1; j < t.getNumChildren(); ++j)
          {
            distinct = distinct && eval(t[i]) != eval(t[j]);
          }
        }
        v = d_tm.mkBoolean(distinct);
        break;
      }
      case Kind::NOT: v = d_tm.mkBoolean(!truth(t[0])); break;
      case Kind::AND:
      case Kind::OR:
      {
        bool isAnd = t.getKind() == Kind::AND, res = isAnd;
        for (const Term& c : t) res = isAnd ? (res && truth(c)) : (res || truth(c));
        v = d_tm.mkBoolean(res);
        break;
      }
      case Kind::IMPLIES: v = d_tm.mkBoolean(!truth(t[0]) || truth(t[1])); break;
      case Kind::XOR: v = d_tm.mkBoolean(truth(t[0]) != truth(t[1])); break;
      case Kind::ITE: v = truth(t[0]) ? eval(t[1]) : eval(t[2]); break;
      default: ADD_FAILURE() << "unexpected kind in " << t; return t;
    }
    EXPECT_EQ(v, d_s.getValue(t)) << t;
    if (t.getSort() == d_tm.getBooleanSort())
    {
      EXPECT_TRUE(v.isBooleanValue()) << t;
    }
    else
    {
      EXPECT_TRUE(v.isUninterpretedSortValue()) << t;
      d_domainValues.insert(v);
    }
    d_cache.emplace(t, v);
    return v;
  }

  bool truth(const Term& t) { return eval(t).getBooleanValue(); }

  /** The values of U met so far. */
  const std::set<Term>& domainValues() const { return d_domainValues; }

 private:
  const Solver& d_s;
  TermManager& d_tm;
  std::map<Term, Term> d_cache;
  std::map<std::vector<Term>, Term> d_apps;
  std::set<Term> d_domainValues;
};

void configure(Solver& s)
{
  s.setLogic("QF_UF");
  s.setOption("produce-models", "true");
}

TEST(SolverInterfaceZ3, QfUfBuiltThroughTheInterfaceAgreesWithZ3)
{
  QUZO_NEED_Z3();
  TermManager tm;
  std::vector<Z3Check> checks;
  for (uint32_t seed = 1; seed <= 80; ++seed)
  {
    SCOPED_TRACE(seed);
    Solver s(tm);
    configure(s);
    Symbols sy(s);
    Generator gen(tm, sy, seed);
    std::vector<std::vector<Term>> levels(1);
    for (int step = 0; step < 14; ++step)
    {
      size_t action = gen.pick(10);
      if (action == 0)
      {
        s.push();
        levels.emplace_back();
      }
      else if (action == 1 && levels.size() > 1)
      {
        s.pop();
        levels.pop_back();
      }
      else if (action <= 5)
      {
        Term f = gen.formula(2);
        s.assertFormula(f);
        levels.back().push_back(f);
      }
      else
      {
        /* A check with no assumption, one, or a list of up to three. */
        std::vector<Term> assumed;
        Result r;
        switch (gen.pick(3))
        {
          case 0: r = s.checkSat(); break;
          case 1:
            assumed.push_back(gen.formula(1));
            r = s.checkSatAssuming(assumed[0]);
            break;
          default:
            for (size_t i = 0, n = 1 + gen.pick(3); i < n; ++i)
            {
              assumed.push_back(gen.formula(1));
            }
            r = s.checkSatAssuming(assumed);
        }
        ASSERT_FALSE(r.isNull());
        std::vector<Term> problem;
        for (const auto& level : levels)
        {
          problem.insert(problem.end(), level.begin(), level.end());
        }
        problem.insert(problem.end(), assumed.begin(), assumed.end());
        EXPECT_EQ(s.getAssertions().size(), problem.size() - assumed.size());
        if (r.isSat())
        {
          ModelChecker mc(s);
          for (const Term& t : problem) EXPECT_TRUE(mc.truth(t)) << t;
          std::vector<Term> domain = s.getModelDomainElements(sy.u);
          std::set<Term> inDomain(domain.begin(), domain.end());
          for (const Term& v : mc.domainValues())
          {
            EXPECT_TRUE(inDomain.count(v) > 0) << v;
          }
          std::vector<Term> values = s.getValue(sy.consts);
          for (size_t i = 0; i < values.size(); ++i)
          {
            EXPECT_EQ(values[i], s.getValue(sy.consts[i]));
          }
        }
        /* A fresh solver on the same problem gives the same answer. */
        Solver fresh(tm);
        configure(fresh);
        Symbols same(fresh);
        EXPECT_EQ(same.f, sy.f);
        for (const Term& t : problem) fresh.assertFormula(t);
        EXPECT_EQ(answerOf(fresh.checkSat()), answerOf(r));
        std::ostringstream script;
        script << Symbols::declarations();
        for (const Term& t : problem) script << "(assert " << t << ")\n";
        script << "(check-sat)\n";
        checks.push_back({script.str(), answerOf(r)});
      }
    }
  }
  expectZ3Agrees(checks);
}

}  // namespace
}  // namespace quzo::test
