/* The Diophantine equation solver: trail arithmetic, the elimination loop
 * and the entry points findConflict and findCut. */
#include "theory/arith/linear/dio_solver.h"

#include <algorithm>
#include <unordered_map>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "support/check.h"
#include "theory/arith/rewriter/ordering.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::arith::linear
{

namespace
{

/** The variable order of normal-form polynomials. */
bool before(TNode a, TNode b) { return rewriter::LeafOrder()(a, b); }

/** q·a + r·b, merged in variable order, zero coefficients dropped. */
DioSolver::Equation combine(const Integer& q, const DioSolver::Equation& a,
                            const Integer& r, const DioSolver::Equation& b)
{
  DioSolver::Equation out;
  out.d_terms.reserve(a.d_terms.size() + b.d_terms.size());
  size_t i = 0, j = 0;
  while (i < a.d_terms.size() || j < b.d_terms.size())
  {
    if (j == b.d_terms.size()
        || (i < a.d_terms.size()
            && before(a.d_terms[i].first, b.d_terms[j].first)))
    {
      out.d_terms.emplace_back(a.d_terms[i].first, q * a.d_terms[i].second);
      ++i;
    }
    else if (i == a.d_terms.size()
             || a.d_terms[i].first != b.d_terms[j].first)
    {
      out.d_terms.emplace_back(b.d_terms[j].first, r * b.d_terms[j].second);
      ++j;
    }
    else
    {
      Integer c = q * a.d_terms[i].second + r * b.d_terms[j].second;
      if (!c.isZero()) out.d_terms.emplace_back(a.d_terms[i].first, c);
      ++i;
      ++j;
    }
  }
  out.d_constant = q * a.d_constant + r * b.d_constant;
  return out;
}

/** q·a + r·b for proofs, merged by proof-variable index. */
DioSolver::Proof combine(const Rational& q, const DioSolver::Proof& a,
                         const Rational& r, const DioSolver::Proof& b)
{
  DioSolver::Proof out;
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size())
  {
    if (j == b.size() || (i < a.size() && a[i].first < b[j].first))
    {
      if (!q.isZero()) out.emplace_back(a[i].first, q * a[i].second);
      ++i;
    }
    else if (i == a.size() || b[j].first < a[i].first)
    {
      if (!r.isZero()) out.emplace_back(b[j].first, r * b[j].second);
      ++j;
    }
    else
    {
      Rational c = q * a[i].second + r * b[j].second;
      if (!c.isZero()) out.emplace_back(a[i].first, c);
      ++i;
      ++j;
    }
  }
  return out;
}

}  // namespace

DioSolver::Constraint::Constraint(Equation eq, Proof p)
    : d_equation(std::move(eq)), d_proof(std::move(p)), d_smallest(0)
{
  const auto& ts = d_equation.d_terms;
  for (size_t k = 1; k < ts.size(); ++k)
  {
    if (ts[k].second.absCompare(ts[d_smallest].second) < 0) d_smallest = k;
  }
}

DioSolver::Statistics::Statistics(StatisticsRegistry& reg)
    : d_conflictCalls(
          reg.registerInt("theory::arith::dio::conflictCalls", true)),
      d_cutCalls(reg.registerInt("theory::arith::dio::cutCalls", true)),
      d_cuts(reg.registerInt("theory::arith::dio::cuts", true)),
      d_conflicts(reg.registerInt("theory::arith::dio::conflicts", true)),
      d_conflictTimer(
          reg.registerTimer("theory::arith::dio::conflictTimer", true)),
      d_cutTimer(reg.registerTimer("theory::arith::dio::cutTimer", true))
{
}

DioSolver::DioSolver(Env& env)
    : EnvObj(env),
      d_proofVariablesInUse(context(), 0),
      d_inputs(context()),
      d_nextInput(context(), 0),
      d_trail(context()),
      d_substitutions(context()),
      d_conflict(context(), {false, 0}),
      d_maxInputBitLength(context(), 0),
      d_splitLemmas(context()),
      d_statistics(statisticsRegistry())
{
}

DioSolver::~DioSolver() {}

/* ---- Conversions ---- */

SumPair DioSolver::toSumPair(const Equation& e)
{
  std::vector<Monomial> ms;
  for (const auto& [v, c] : e.d_terms)
  {
    ms.push_back(Monomial::make(Constant::fromRational(Rational(c)),
                                VarList(v)));
  }
  return SumPair(Polynomial::make(ms),
                 Constant::fromRational(Rational(e.d_constant)));
}

SumPair DioSolver::trailEquation(TrailIndex i) const
{
  return toSumPair(eq(i));
}

Polynomial DioSolver::trailProof(TrailIndex i) const
{
  std::vector<Monomial> ms;
  for (const auto& [k, q] : proof(i))
  {
    ms.push_back(Monomial::make(Constant::fromRational(q),
                                VarList(d_proofVariables[k])));
  }
  return Polynomial::make(ms);
}

Integer DioSolver::coefficientOf(TrailIndex i, TNode v) const
{
  for (const auto& [w, c] : eq(i).d_terms)
  {
    if (w == v) return c;
  }
  return Integer(0);
}

uint32_t DioSolver::largestBitLength(const Equation& e)
{
  size_t len = e.d_constant.length();
  for (const auto& [v, c] : e.d_terms) len = std::max(len, c.length());
  return static_cast<uint32_t>(len);
}

/* ---- Proof variables and trail entries ---- */

Node DioSolver::makeDioIntegerVariable()
{
  NodeManager* nm = nodeManager();
  return nm->mkDummySkolem("intvar", nm->integerType(),
                           "is an integer variable created by the dio solver");
}

size_t DioSolver::takeProofVariable()
{
  uint64_t k = d_proofVariablesInUse.get();
  if (k == d_proofVariables.size())
  {
    d_proofVariables.push_back(makeDioIntegerVariable());
    d_inputOfProofVariable.push_back(0);
  }
  d_proofVariablesInUse.set(k + 1);
  return k;
}

DioSolver::TrailIndex DioSolver::pushConstraint(Equation eq, Proof p)
{
  TrailIndex i = d_trail.size();
  d_trail.push_back(Constraint(std::move(eq), std::move(p)));
  return i;
}

void DioSolver::addInputEquality(const Comparison& cmp, Node reason)
{
  SumPair s = cmp.toSumPair();
  Polynomial poly = s.getPolynomial();
  if (poly.isNonlinear()) return;
  const Rational& constant = s.getConstant().getValue();
  // Integer equalities in normal form have integral coefficients; any other
  // equation is not one the solver can use.
  if (!constant.isIntegral()) return;
  Equation e;
  e.d_constant = constant.getNumerator();
  for (Monomial m : poly)
  {
    if (m.isConstant())
    {
      Assert(m.getCoefficient().isZero());
      continue;
    }
    if (!m.getCoefficient().isIntegral()) return;
    e.d_terms.emplace_back(m.getVarList().getNode(),
                           m.getCoefficient().getNumerator());
  }
  uint32_t len = largestBitLength(e);
  if (len > d_maxInputBitLength.get()) d_maxInputBitLength.set(len);
  size_t k = takeProofVariable();
  TrailIndex t = pushConstraint(std::move(e), Proof{{k, Rational(1)}});
  size_t n = d_inputs.size();
  d_inputs.push_back(InputConstraint{reason, t});
  d_inputOfProofVariable[k] = n;
}

/* ---- Equation arithmetic ---- */

DioSolver::TrailIndex DioSolver::divideEquation(TrailIndex i, const Integer& g)
{
  Assert(!g.isZero());
  Equation e = eq(i);
  for (auto& [v, c] : e.d_terms) c = c.floorDivideQuotient(g);
  e.d_constant = e.d_constant.floorDivideQuotient(g);
  Rational k(Integer(1), g);
  Proof p = proof(i);
  for (auto& [idx, q] : p) q *= k;
  return pushConstraint(std::move(e), std::move(p));
}

DioSolver::TrailIndex DioSolver::combineEquations(TrailIndex i,
                                                  const Integer& q,
                                                  TrailIndex j,
                                                  const Integer& r)
{
  return pushConstraint(combine(q, eq(i), r, eq(j)),
                        combine(Rational(q), proof(i), Rational(r), proof(j)));
}

DioSolver::TrailIndex DioSolver::substituteInto(SubstitutionIndex s,
                                                TrailIndex i)
{
  const Substitution& sub = d_substitutions[s];
  Integer a = coefficientOf(i, sub.d_solvedVariable);
  if (a.isZero()) return i;
  return combineEquations(i, Integer(1), sub.d_definition, a);
}

DioSolver::TrailIndex DioSolver::normalise(TrailIndex i)
{
  Integer g;
  for (const auto& [v, c] : eq(i).d_terms)
  {
    g = g.gcd(c);
    if (g.isOne()) break;
  }
  if (!g.isDivisorOf(eq(i).d_constant))
  {
    raiseConflict(i);
    return i;
  }
  if (g > Integer(1)) return divideEquation(i, g);
  return i;
}

bool DioSolver::exceedsCoefficientBound(TrailIndex i) const
{
  if (eq(i).d_terms.size() < 2) return false;
  return d_maxInputBitLength.get() + 3 < largestBitLength(eq(i));
}

/* ---- Elimination ---- */

void DioSolver::admitInputs()
{
  while (d_nextInput.get() < d_inputs.size() && !inConflict())
  {
    TrailIndex a = d_inputs[d_nextInput.get()].d_position;
    d_nextInput.set(d_nextInput.get() + 1);
    for (SubstitutionIndex s = 0, n = d_substitutions.size(); s < n; ++s)
    {
      a = substituteInto(s, a);
    }
    if (isTriviallyTrue(a)) continue;
    if (isTriviallyFalse(a))
    {
      raiseConflict(a);
      break;
    }
    a = normalise(a);
    if (inConflict()) break;
    if (isTriviallyFalse(a))
    {
      raiseConflict(a);
    }
    else if (!isTriviallyTrue(a))
    {
      if (exceedsCoefficientBound(a))
      {
        ++d_droppedEquations;
      }
      else
      {
        d_queue.push_back(a);
      }
    }
  }
}

bool DioSolver::runElimination()
{
  admitInputs();
  while (!d_queue.empty() && !inConflict())
  {
    bringSmallestToFront();
    TrailIndex f = d_queue.front();
    const Integer& a = smallest(f).second;
    if (a.isOne() || a.isNegativeOne())
    {
      d_queue.pop_front();
      substituteInQueue(eliminateUnit(f).first);
      continue;
    }
    TrailIndex c = impliedGcdOfOne();
    if (c != 0)
    {
      substituteInQueue(eliminateUnit(c).first);
      continue;
    }
    d_queue.pop_front();
    auto [s, b] = splitBySmallest(f);
    substituteInQueue(s);
    if (isTriviallyFalse(b))
    {
      raiseConflict(b);
    }
    else if (!isTriviallyTrue(b))
    {
      d_queue.push_back(b);
    }
  }
  d_queue.clear();
  return inConflict();
}

void DioSolver::bringSmallestToFront()
{
  if (d_queue.size() < 2) return;
  size_t best = 0;
  for (size_t p = 1, n = d_queue.size(); p < n; ++p)
  {
    if (smallest(d_queue[p]).second.absCompare(
            smallest(d_queue[best]).second)
        < 0)
    {
      best = p;
    }
  }
  std::swap(d_queue[0], d_queue[best]);
}

std::pair<DioSolver::SubstitutionIndex, DioSolver::TrailIndex>
DioSolver::eliminateUnit(TrailIndex i)
{
  // Copies: pushing trail entries moves the entries.
  Node v = smallest(i).first;
  bool one = smallest(i).second.isOne();
  Assert(one || smallest(i).second.isNegativeOne());
  TrailIndex d = one ? divideEquation(i, Integer(-1)) : i;
  SubstitutionIndex s = d_substitutions.size();
  d_substitutions.push_back(Substitution{Node::null(), v, d});
  return {s, i};
}

Node DioSolver::findVariableWithUnitGcd() const
{
  std::unordered_map<Node, Integer> gcds;
  for (TrailIndex e : d_queue)
  {
    for (const auto& [v, n] : eq(e).d_terms)
    {
      auto it = gcds.find(v);
      if (it == gcds.end())
      {
        gcds.emplace(v, n.abs());
        continue;
      }
      Integer g = it->second.gcd(n);
      if (g.isOne()) return v;
      it->second = g;
    }
  }
  return Node::null();
}

DioSolver::TrailIndex DioSolver::impliedGcdOfOne()
{
  Node v = findVariableWithUnitGcd();
  if (v.isNull()) return 0;
  size_t pos = 0, n = d_queue.size();
  Integer g;
  for (; pos < n; ++pos)
  {
    Integer c = coefficientOf(d_queue[pos], v);
    if (!c.isZero())
    {
      g = c;
      break;
    }
  }
  Assert(pos < n);
  TrailIndex result = d_queue[pos];
  Integer m = g.abs();
  for (++pos; pos < n; ++pos)
  {
    TrailIndex e2 = d_queue[pos];
    Integer num = coefficientOf(e2, v);
    if (num.isZero()) continue;
    Integer d, x, y;
    Integer::gcdWithCofactors(d, x, y, g, num);
    if (d >= m) continue;
    if (!x.isZero())
    {
      result = combineEquations(result, x, e2, y);
      g = d;
      m = d;
      if (d.isOne()) return result;
    }
    else
    {
      result = e2;
      g = num;
      m = num.abs();
    }
  }
  Unreachable() << "DioSolver::impliedGcdOfOne: no unit coefficient";
  return 0;
}

std::pair<DioSolver::SubstitutionIndex, DioSolver::TrailIndex>
DioSolver::splitBySmallest(TrailIndex i)
{
  // Copies: pushing trail entries moves the entries.
  Node x = smallest(i).first;
  Integer a = smallest(i).second;
  Equation q, r;
  for (const auto& [v, c] : eq(i).d_terms)
  {
    Integer cq, cr;
    Integer::floorQuotientRemainder(cq, cr, c, a);
    if (!cq.isZero()) q.d_terms.emplace_back(v, cq);
    if (!cr.isZero()) r.d_terms.emplace_back(v, cr);
  }
  Integer::floorQuotientRemainder(q.d_constant, r.d_constant,
                                  eq(i).d_constant, a);
  Node t = makeDioIntegerVariable();
  Equation tp;
  tp.d_terms.emplace_back(t, Integer(1));
  TrailIndex d = pushConstraint(combine(Integer(1), tp, Integer(-1), q), {});
  if (options().arith.dioDecomps)
  {
    d_splitLemmas.push(d);
  }
  TrailIndex e = pushConstraint(combine(Integer(1), r, a, tp), proof(i));
  SubstitutionIndex s = d_substitutions.size();
  d_substitutions.push_back(Substitution{t, x, d});
  return {s, e};
}

void DioSolver::substituteInQueue(SubstitutionIndex s)
{
  size_t kept = 0;
  for (size_t p = 0, n = d_queue.size(); p < n; ++p)
  {
    TrailIndex e = d_queue[p];
    TrailIndex f = substituteInto(s, e);
    if (f == e)
    {
      d_queue[kept++] = e;
      continue;
    }
    if (isTriviallyFalse(f))
    {
      raiseConflict(f);
      return;
    }
    if (isTriviallyTrue(f)) continue;
    TrailIndex g = normalise(f);
    if (inConflict()) return;
    if (exceedsCoefficientBound(g))
    {
      ++d_droppedEquations;
    }
    else
    {
      d_queue[kept++] = g;
    }
  }
  d_queue.resize(kept);
}

/* ---- Entry points ---- */

Node DioSolver::explainEquation(TrailIndex i) const
{
  NodeBuilder nb(nodeManager(), kind::AND);
  for (const auto& [k, q] : proof(i))
  {
    size_t in = d_inputOfProofVariable[k];
    AlwaysAssert(k < d_proofVariablesInUse.get() && in < d_inputs.size())
        << "DioSolver::explainEquation: a proof variable without an input";
    const Node& r = d_inputs[in].d_explanation;
    if (r.getKind() == kind::AND)
    {
      for (const Node& c : r) nb << c;
    }
    else
    {
      nb << r;
    }
  }
  AlwaysAssert(nb.getNumChildren() > 0)
      << "DioSolver::explainEquation: a conflict without inputs";
  if (nb.getNumChildren() == 1) return nb.getChild(0);
  return nb.constructNode();
}

Node DioSolver::findConflict()
{
  ScopedStatisticTimer timer(d_statistics.d_conflictTimer);
  ++d_statistics.d_conflictCalls;
  if (runElimination())
  {
    ++d_statistics.d_conflicts;
    return explainEquation(conflictIndex());
  }
  return Node::null();
}

SumPair DioSolver::eraseFreshVariables(TrailIndex i) const
{
  Equation u = eq(i);
  for (size_t s = d_substitutions.size(); s-- > 0;)
  {
    const Substitution& sub = d_substitutions[s];
    if (sub.d_freshVariable.isNull()) continue;
    Integer a;
    for (const auto& [w, c] : u.d_terms)
    {
      if (w == sub.d_freshVariable) a = c;
    }
    if (a.isZero()) continue;
    u = combine(Integer(-1), u, a, eq(sub.d_definition));
  }
  return toSumPair(u);
}

SumPair DioSolver::findCut()
{
  ScopedStatisticTimer timer(d_statistics.d_cutTimer);
  ++d_statistics.d_cutCalls;
  if (runElimination())
  {
    ++d_statistics.d_cuts;
    return eraseFreshVariables(conflictIndex());
  }
  return SumPair::zero();
}

Node DioSolver::popSplitLemma()
{
  TrailIndex t = d_splitLemmas.front();
  d_splitLemmas.pop();
  Node n = toSumPair(eq(t)).getNode();
  NodeManager* nm = nodeManager();
  Node z = nm->mkConstRealOrInt(n.getType(), Rational(0));
  NodeBuilder nb(nm, kind::EQUAL);
  nb << n << z;
  return nb.constructNode();
}

}  // namespace quzo::internal::theory::arith::linear
