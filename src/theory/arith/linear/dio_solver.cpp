/* The Diophantine equation solver: trail arithmetic, the elimination loop
 * and the entry points findConflict and findCut. */
#include "theory/arith/linear/dio_solver.h"

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "support/check.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::arith::linear
{

namespace
{

Constant constantOf(const Integer& z) { return Constant::fromRational(Rational(z)); }

/** The single variable of a linear monomial. */
Node variableOf(const Monomial& m)
{
  Assert(m.getVarList().size() == 1);
  return m.getVarList().getNode();
}

}  // namespace

DioSolver::Constraint::Constraint(const SumPair& eq, const Polynomial& p)
    : d_equation(eq),
      d_proof(p),
      d_smallest(eq.getPolynomial().minAbsMonomial())
{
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
  }
  d_proofVariablesInUse.set(k + 1);
  return k;
}

DioSolver::TrailIndex DioSolver::pushConstraint(const SumPair& eq,
                                                const Polynomial& p)
{
  TrailIndex i = d_trail.size();
  d_trail.push_back(Constraint(eq, p));
  return i;
}

void DioSolver::addInputEquality(const Comparison& cmp, Node reason)
{
  SumPair s = cmp.toSumPair();
  if (s.getPolynomial().isNonlinear()) return;
  uint32_t len = s.largestBitLength();
  if (len > d_maxInputBitLength.get()) d_maxInputBitLength.set(len);
  size_t k = takeProofVariable();
  Node p = d_proofVariables[k];
  TrailIndex t = pushConstraint(s, Polynomial(Monomial(VarList(p))));
  size_t n = d_inputs.size();
  d_inputs.push_back(InputConstraint{reason, t});
  d_inputOfProofVariable[p] = n;
}

/* ---- Equation arithmetic ---- */

DioSolver::TrailIndex DioSolver::divideEquation(TrailIndex i, const Integer& g)
{
  Assert(!g.isZero());
  Constant k = Constant::fromRational(Rational(Integer(1), g));
  return pushConstraint(eq(i) * k, proof(i) * k);
}

DioSolver::TrailIndex DioSolver::combineEquations(TrailIndex i,
                                                  const Integer& q,
                                                  TrailIndex j,
                                                  const Integer& r)
{
  Constant cq = constantOf(q);
  Constant cr = constantOf(r);
  return pushConstraint(eq(i) * cq + eq(j) * cr,
                        proof(i) * cq + proof(j) * cr);
}

DioSolver::TrailIndex DioSolver::substituteInto(SubstitutionIndex s,
                                                TrailIndex i)
{
  const Substitution& sub = d_substitutions[s];
  Constant a =
      eq(i).getPolynomial().coefficientOf(VarList(sub.d_solvedVariable));
  if (a.isZero()) return i;
  return combineEquations(i, Integer(1), sub.d_definition,
                          a.getValue().getNumerator());
}

DioSolver::TrailIndex DioSolver::normalise(TrailIndex i)
{
  Integer g = eq(i).getPolynomial().numeratorGcd();
  const Integer& c = eq(i).getConstant().getValue().getNumerator();
  if (!g.isDivisorOf(c))
  {
    raiseConflict(i);
    return i;
  }
  if (g > Integer(1)) return divideEquation(i, g);
  return i;
}

bool DioSolver::exceedsCoefficientBound(TrailIndex i) const
{
  if (eq(i).getPolynomial().size() < 2) return false;
  return d_maxInputBitLength.get() + 3 < eq(i).largestBitLength();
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
    const Rational& a = smallest(f).getCoefficient();
    if (a.isOne() || (-a).isOne())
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
    if (smallest(d_queue[p]).absCmp(smallest(d_queue[best])) < 0) best = p;
  }
  std::swap(d_queue[0], d_queue[best]);
}

std::pair<DioSolver::SubstitutionIndex, DioSolver::TrailIndex>
DioSolver::eliminateUnit(TrailIndex i)
{
  Monomial m = smallest(i);
  Assert(m.getCoefficient().isOne() || (-m.getCoefficient()).isOne());
  Node v = variableOf(m);
  TrailIndex d = m.getCoefficient().isOne() ? divideEquation(i, Integer(-1)) : i;
  SubstitutionIndex s = d_substitutions.size();
  d_substitutions.push_back(Substitution{Node::null(), v, d});
  return {s, i};
}

Node DioSolver::findVariableWithUnitGcd() const
{
  std::unordered_map<Node, Integer> gcds;
  for (TrailIndex e : d_queue)
  {
    for (Monomial m : eq(e).getPolynomial())
    {
      const Integer& n = m.getCoefficient().getNumerator();
      Node v = variableOf(m);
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
  VarList vl(v);
  size_t pos = 0, n = d_queue.size();
  Integer g;
  for (; pos < n; ++pos)
  {
    Constant c = eq(d_queue[pos]).getPolynomial().coefficientOf(vl);
    if (!c.isZero())
    {
      g = c.getValue().getNumerator();
      break;
    }
  }
  Assert(pos < n);
  TrailIndex result = d_queue[pos];
  Integer m = g.abs();
  for (++pos; pos < n; ++pos)
  {
    TrailIndex e2 = d_queue[pos];
    Constant c = eq(e2).getPolynomial().coefficientOf(vl);
    if (c.isZero()) continue;
    const Integer& num = c.getValue().getNumerator();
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
}

std::pair<DioSolver::SubstitutionIndex, DioSolver::TrailIndex>
DioSolver::splitBySmallest(TrailIndex i)
{
  // Copies: pushing trail entries moves the entries.
  Monomial m = smallest(i);
  Integer a = m.getCoefficient().getNumerator();
  Node x = variableOf(m);
  Node qr = eq(i).splitByModulus(a);
  SumPair q(qr[0]);
  SumPair r(qr[1]);
  Node t = makeDioIntegerVariable();
  SumPair tp(Polynomial(Monomial(VarList(t))), constantOf(Integer(0)));
  TrailIndex d = pushConstraint(tp + q * constantOf(Integer(-1)),
                                Polynomial::zero());
  if (options().arith.dioDecomps)
  {
    d_splitLemmas.push(d);
  }
  TrailIndex e = pushConstraint(r + tp * constantOf(a), proof(i));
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
  for (Monomial m : proof(i))
  {
    if (m.isConstant()) continue;
    Node p = variableOf(m);
    auto it = d_inputOfProofVariable.find(p);
    AlwaysAssert(it != d_inputOfProofVariable.end() && it->second < d_inputs.size())
        << "DioSolver::explainEquation: a proof variable without an input";
    const Node& r = d_inputs[it->second].d_explanation;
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
  SumPair u = eq(i);
  Constant minusOne = constantOf(Integer(-1));
  for (size_t s = d_substitutions.size(); s-- > 0;)
  {
    const Substitution& sub = d_substitutions[s];
    if (sub.d_freshVariable.isNull()) continue;
    Constant a =
        u.getPolynomial().coefficientOf(VarList(sub.d_freshVariable));
    if (a.isZero()) continue;
    u = u * minusOne + eq(sub.d_definition) * a;
  }
  return u;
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
  Node n = eq(t).getNode();
  NodeManager* nm = nodeManager();
  Node z = nm->mkConstRealOrInt(n.getType(), Rational(0));
  NodeBuilder nb(nm, kind::EQUAL);
  nb << n << z;
  return nb.constructNode();
}

}  // namespace quzo::internal::theory::arith::linear
