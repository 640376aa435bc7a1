/*
 * The linear arithmetic decision procedure: state, term set-up, assertion,
 * the check tail, propagation and model values.
 */
#include "theory/arith/linear/theory_arith_private.h"

#include <sstream>

#include "expr/kind.h"
#include "expr/node_manager.h"
#include "options/options.h"
#include "proof/eager_proof_generator.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/arith/arith_utilities.h"
#include "theory/arith/branch_and_bound.h"
#include "theory/arith/linear/linear_solver.h"
#include "theory/logic_info.h"
#include "theory/theory_state.h"

namespace quzo::internal::theory::arith::linear
{

namespace {

/** The statistics of the private solver in registration order; 'i'
 * integer, 't' timer, 'a' average, 'h' histogram of unsigned values. */
struct StatEntry
{
  const char* d_name;
  char d_kind;
};
constexpr StatEntry s_statistics[] = {
    {"AssertUpperConflicts", 'i'},
    {"AssertLowerConflicts", 'i'},
    {"UserVariables", 'i'},
    {"AuxiliaryVariables", 'i'},
    {"DisequalitySplits", 'i'},
    {"DisequalityConflicts", 'i'},
    {"simplifyTimer", 't'},
    {"staticLearningTimer", 't'},
    {"presolveTime", 't'},
    {"newPropTimer", 't'},
    {"externalBranchAndBounds", 'i'},
    {"initialTableauSize", 'i'},
    {"currSetToSmaller", 'i'},
    {"smallerSetToCurr", 'i'},
    {"restartTimer", 't'},
    {"bound::time", 't'},
    {"bound::boundComputations", 'i'},
    {"bound::boundPropagations", 'i'},
    {"status::unknowns", 'i'},
    {"status::maxUnknownsInARow", 'i'},
    {"status::avgUnknownsInARow", 'a'},
    {"status::revertsOnConflicts", 'i'},
    {"status::commitsOnConflicts", 'i'},
    {"status::nontrivialSatChecks", 'i'},
    {"z::approx::replay::rec", 'i'},
    {"z::approx::replay::rec::escalation", 'i'},
    {"z::approx::replay::rec::earlyexit", 'i'},
    {"z::approx::replay::rec::branch::closefailures", 'i'},
    {"z::approx::replay::rec::leaf::closefailures", 'i'},
    {"z::approx::replay::rec::branch::skips", 'i'},
    {"z::approx::cuts::mir::attempted", 'i'},
    {"z::approx::cuts::gmi::attempted", 'i'},
    {"z::approx::cuts::branch::attempted", 'i'},
    {"z::approx::cuts::reconstructed", 'i'},
    {"z::approx::cuts::reconstructed::failed", 'i'},
    {"z::approx::cuts::proofs", 'i'},
    {"z::approx::cuts::proofs::failed", 'i'},
    {"z::approx::external::calls", 'i'},
    {"z::approx::external::cuts", 'i'},
    {"z::approx::external::branches", 'i'},
    {"z::approx::inSolverInteger", 'i'},
    {"z::approx::exhausted::branches", 'i'},
    {"z::approx::exhausted::exec", 'i'},
    {"z::approx::exhausted::pivots", 'i'},
    {"z::arith::paniclemmas", 'i'},
    {"z::arith::relax::calls", 'i'},
    {"z::arith::relax::feasible::res", 'i'},
    {"z::arith::relax::feasible::failures", 'i'},
    {"z::arith::relax::infeasible", 'i'},
    {"z::arith::relax::infeasible::failures", 'i'},
    {"z::arith::relax::exhausted", 'i'},
    {"z::arith::relax::other", 'i'},
    {"z::arith::cuts::applyRowsDeleted", 'i'},
    {"z::approx::replay::simplex::timer", 't'},
    {"z::approx::replay::log::timer", 't'},
    {"z::solveInt::timer", 't'},
    {"z::solveRealRelax::timer", 't'},
    {"z::solveInt::calls", 'i'},
    {"z::solveInt::calls::standardEffort", 'i'},
    {"z::approxDisabled", 'i'},
    {"z::replayAttemptFailed", 'i'},
    {"z::approx::replay::cuts::rejected", 'i'},
    {"z::approx::external::cuts::rejected", 'i'},
    {"pivots::sat", 'h'},
    {"pivots::unsat", 'h'},
    {"pivots::unknown", 'h'},
    {"z::solveInt::models::attempts", 'i'},
    {"zzz::solveInt::models::successful", 'i'},
    {"z::approx::mip::timer", 't'},
    {"z::approx::lp::timer", 't'},
    {"z::mip::proofs::attempted", 'i'},
    {"z::mip::proofs::successful", 'i'},
    {"z::mip::branch::proof::failed", 'i'},
};

std::string statName(const char* n) { return std::string("theory::arith::") + n; }

/** Registers every statistic in order; the registry hands out the same
 * statistic again when the named handles ask for it. */
StatisticsRegistry& registerAll(StatisticsRegistry& sr)
{
  for (const StatEntry& e : s_statistics)
  {
    std::string name = statName(e.d_name);
    switch (e.d_kind)
    {
      case 'i': sr.registerInt(name, true); break;
      case 't': sr.registerTimer(name, true); break;
      case 'a': sr.registerAverage(name, true); break;
      default: sr.registerHistogram<uint32_t>(name, true); break;
    }
  }
  return sr;
}

}  // namespace

TheoryArithPrivate::Statistics::Statistics(StatisticsRegistry& r)
    : d_statAssertUpperConflicts(registerAll(r).registerInt(
          statName("AssertUpperConflicts"), true)),
      d_statAssertLowerConflicts(
          r.registerInt(statName("AssertLowerConflicts"), true)),
      d_statUserVariables(r.registerInt(statName("UserVariables"), true)),
      d_statAuxiliaryVariables(
          r.registerInt(statName("AuxiliaryVariables"), true)),
      d_statDisequalitySplits(
          r.registerInt(statName("DisequalitySplits"), true)),
      d_statDisequalityConflicts(
          r.registerInt(statName("DisequalityConflicts"), true)),
      d_simplifyTimer(r.registerTimer(statName("simplifyTimer"), true)),
      d_staticLearningTimer(
          r.registerTimer(statName("staticLearningTimer"), true)),
      d_presolveTime(r.registerTimer(statName("presolveTime"), true)),
      d_newPropTime(r.registerTimer(statName("newPropTimer"), true)),
      d_externalBranchAndBounds(
          r.registerInt(statName("externalBranchAndBounds"), true)),
      d_gomoryCuts(r.registerInt(statName("gomoryCuts"), true)),
      d_initialTableauSize(
          r.registerInt(statName("initialTableauSize"), true)),
      d_currSetToSmaller(r.registerInt(statName("currSetToSmaller"), true)),
      d_smallerSetToCurr(r.registerInt(statName("smallerSetToCurr"), true)),
      d_restartTimer(r.registerTimer(statName("restartTimer"), true)),
      d_boundComputationTime(r.registerTimer(statName("bound::time"), true)),
      d_boundComputations(
          r.registerInt(statName("bound::boundComputations"), true)),
      d_boundPropagations(
          r.registerInt(statName("bound::boundPropagations"), true)),
      d_unknownChecks(r.registerInt(statName("status::unknowns"), true)),
      d_maxUnknownsInARow(
          r.registerInt(statName("status::maxUnknownsInARow"), true)),
      d_avgUnknownsInARow(
          r.registerAverage(statName("status::avgUnknownsInARow"), true)),
      d_revertsOnConflicts(
          r.registerInt(statName("status::revertsOnConflicts"), true)),
      d_commitsOnConflicts(
          r.registerInt(statName("status::commitsOnConflicts"), true)),
      d_nontrivialSatChecks(
          r.registerInt(statName("status::nontrivialSatChecks"), true)),
      d_panicLemmas(r.registerInt(statName("z::arith::paniclemmas"), true)),
      d_replayLogTimer(
          r.registerTimer(statName("z::approx::replay::log::timer"), true)),
      d_replaySimplexTimer(r.registerTimer(
          statName("z::approx::replay::simplex::timer"), true)),
      d_solveIntTimer(r.registerTimer(statName("z::solveInt::timer"), true)),
      d_solveRealRelaxTimer(
          r.registerTimer(statName("z::solveRealRelax::timer"), true)),
      d_mipTimer(r.registerTimer(statName("z::approx::mip::timer"), true)),
      d_lpTimer(r.registerTimer(statName("z::approx::lp::timer"), true)),
      d_satPivots(r.registerHistogram<uint32_t>(statName("pivots::sat"), true)),
      d_unsatPivots(
          r.registerHistogram<uint32_t>(statName("pivots::unsat"), true)),
      d_unknownPivots(
          r.registerHistogram<uint32_t>(statName("pivots::unknown"), true)),
      d_cubeTests(r.registerInt(statName("cube::tests"), true)),
      d_cubeSuccesses(r.registerInt(statName("cube::successes"), true)),
      d_equalitySolutions(
          r.registerInt(statName("cube::equalitySolutions"), true)),
      d_patches(r.registerInt(statName("patches"), true))
{
}

TheoryArithPrivate::ModelException::ModelException(TNode n, const char* msg)
{
  std::stringstream ss;
  ss << "Cannot construct a model for " << n << " as " << std::endl;
  if (msg != nullptr) ss << msg;
  setMessage(ss.str());
}

TheoryArithPrivate::TheoryArithPrivate(Env& env, LinearSolver& containing,
                                       TheoryState& ts, BranchAndBound& bab)
    : EnvObj(env),
      d_linearSolver(containing),
      d_branchAndBound(bab),
      d_state(ts),
      d_valuation(ts.getValuation()),
      d_proofNodeManager(env.isTheoryProofProducing()
                             ? env.getProofNodeManager()
                             : nullptr),
      d_proofGenerator(std::make_unique<EagerProofGenerator>(
          env, userContext(), "EagerProofGenerator")),
      d_deltaComputeCallback(this),
      d_tempVarMalloc(this),
      d_basicVarModelUpdateCallBack(this),
      d_setupLiteralCallBack(this),
      d_constraintDatabase(env, d_partialModel, ConflictRaiser(this),
                           d_proofGenerator.get()),
      d_staticLearner(env),
      d_mismatchedLiterals(context()),
      d_fixedIntegerVars(context()),
      d_fixedRealVars(context()),
      d_fixedRealVarsSeen(context(), 0),
      d_mixedDioInputs(context()),
      d_disequalityQueue(context()),
      d_impliedBoundsQueue(context()),
      d_preregisteredNodes(context()),
      d_partialModel(context(), d_deltaComputeCallback),
      d_errorSet(statisticsRegistry(), d_partialModel,
                 TableauSizeLookup(&d_tableau),
                 BoundCountLookup(&d_boundsTracking, &d_tableau)),
      d_linEq(statisticsRegistry(), d_partialModel, d_tableau,
              d_boundsTracking, d_basicVarModelUpdateCallBack),
      d_dioSolver(env),
      d_conflicts(context()),
      d_blackBoxConflict(context(), Node::null()),
      d_blackBoxConflictProof(context(), nullptr),
      d_congruenceManager(env, d_constraintDatabase, d_setupLiteralCallBack,
                          d_partialModel, EqualityEngineConflictRaiser(this)),
      d_congruenceManagerEnabled(context(), !options().arith.arithEqSolver),
      d_dualSimplex(env, d_linEq, d_errorSet, ConflictRaiser(this),
                    d_tempVarMalloc),
      d_fcSimplex(env, d_linEq, d_errorSet, ConflictRaiser(this),
                  d_tempVarMalloc),
      d_soiSimplex(env, d_linEq, d_errorSet, ConflictRaiser(this),
                   d_tempVarMalloc),
      d_attemptSolutionSimplex(env, d_linEq, d_errorSet, ConflictRaiser(this),
                               d_tempVarMalloc),
      d_queuedLemmas(context()),
      d_cutsInContext(context(), 0),
      d_statistics(statisticsRegistry())
{
  if (options().arith.useApprox)
  {
    warning() << "use-approx has no effect: no approximate simplex solver is "
                 "available"
              << std::endl;
  }
}

TheoryArithPrivate::~TheoryArithPrivate() {}

void TheoryArithPrivate::finishInit(eq::EqualityEngine* ee)
{
  // Without an engine (a logic without arithmetic) there is nothing to
  // exchange equalities with.
  if (ee == nullptr) d_congruenceManagerEnabled = false;
  if (congruenceEnabled())
  {
    d_congruenceManager.finishInit(ee);
    d_constraintDatabase.setEqualityEngineExplainer([this](TNode lit) {
      if (!congruenceEnabled() || !d_congruenceManager.canExplain(lit))
      {
        return Node::null();
      }
      return d_congruenceManager.explain(lit).getNode();
    });
  }
}

ArithCongruenceManager* TheoryArithPrivate::getCongruenceManager()
{
  return congruenceEnabled() ? &d_congruenceManager : nullptr;
}

void TheoryArithPrivate::setupLiteral(TNode lit)
{
  TNode atom = lit.getKind() == kind::NOT ? lit[0] : lit;
  if (!isSetUp(atom)) prepareAtom(atom);
}

void TheoryArithPrivate::reportZeroVariable(ArithVar x)
{
  ConstraintP lb = d_partialModel.getLowerBoundConstraint(x);
  ConstraintP ub = d_partialModel.getUpperBoundConstraint(x);
  if (lb->isEquality())
    d_congruenceManager.watchedVariableIsZero(lb);
  else if (ub->isEquality())
    d_congruenceManager.watchedVariableIsZero(ub);
  else
    d_congruenceManager.watchedVariableIsZero(lb, ub);
}

/* ------------------------------------------------------------------------
 * Term set-up.
 */

namespace {

/** v is exactly 0 (no delta part). */
bool isZero(const DeltaRational& v)
{
  return v.standardPart().isZero() && v.deltaCoefficient().isZero();
}

bool isNonlinearTerm(TNode t)
{
  switch (t.getKind())
  {
    case kind::DIVISION:
    case kind::DIVISION_TOTAL:
    case kind::INTS_DIVISION:
    case kind::INTS_DIVISION_TOTAL:
    case kind::INTS_MODULUS:
    case kind::INTS_MODULUS_TOTAL:
      return Variable::isNormalDivision(t);
    case kind::IAND: return true;
    default: return isTranscendentalKind(t.getKind());
  }
}

}  // namespace

ArithVar TheoryArithPrivate::allocateArithVar(TNode t, bool auxiliary)
{
  if (logicInfo().isLinear() && isNonlinearTerm(t))
  {
    std::stringstream ss;
    ss << "A non-linear fact was asserted to arithmetic in a linear logic: "
       << t << std::endl;
    throw LogicException(ss.str());
  }
  ArithVar before = d_partialModel.getNumberOfVariables();
  ArithVar x = d_partialModel.allocate(t, auxiliary);
  if (d_partialModel.getNumberOfVariables() > before)
  {
    d_dualSimplex.increaseVariableCount();
    d_fcSimplex.increaseVariableCount();
    d_soiSimplex.increaseVariableCount();
    d_attemptSolutionSimplex.increaseVariableCount();
    d_tableau.increaseSize();
  }
  d_constraintDatabase.addVariable(x);
  return x;
}

void TheoryArithPrivate::prepareVariable(TNode x)
{
  ++d_statistics.d_statUserVariables;
  allocateArithVar(x, false);
  d_setUpNodes.insert(x);
}

void TheoryArithPrivate::prepareMonomialVariables(const VarList& vl)
{
  for (Node v : vl)
  {
    if (!isSetUp(v)) prepareVariable(v);
  }
  if (vl.size() == 1)
  {
    Kind k = vl.getNode().getKind();
    if (k == kind::EXPONENTIAL || k == kind::SINE || k == kind::COSINE ||
        k == kind::TANGENT)
    {
      d_sawNonlinear = true;
    }
    return;
  }
  if (logicInfo().isLinear())
  {
    throw LogicException(
        "A non-linear fact was asserted to arithmetic in a linear logic.");
  }
  d_sawNonlinear = true;
  ++d_statistics.d_statUserVariables;
  allocateArithVar(vl.getNode(), false);
  d_setUpNodes.insert(vl.getNode());
}

void TheoryArithPrivate::linearFormOf(const Polynomial& p,
                                      std::vector<Rational>& coeffs,
                                      std::vector<ArithVar>& vars) const
{
  for (const Monomial& m : p)
  {
    coeffs.push_back(m.getCoefficient());
    vars.push_back(d_partialModel.asArithVar(m.getVarList().getNode()));
  }
}

void TheoryArithPrivate::initialiseSlackValue(ArithVar s)
{
  DeltaRational safe = d_linEq.rowValue(s, true);
  DeltaRational cur = d_linEq.rowValue(s, false);
  d_partialModel.setAssignment(s, safe, cur);
}

void TheoryArithPrivate::preparePolynomial(const Polynomial& p)
{
  for (const Monomial& m : p)
  {
    VarList vl = m.getVarList();
    if (!vl.empty() && !isSetUp(vl.getNode())) prepareMonomialVariables(vl);
  }
  if (p.getNode().getKind() != kind::ADD) return;
  std::vector<Rational> coeffs;
  std::vector<ArithVar> vars;
  linearFormOf(p, coeffs, vars);
  ArithVar s = allocateArithVar(p.getNode(), true);
  d_tableau.addRow(s, coeffs, vars);
  initialiseSlackValue(s);
  d_linEq.trackRow(d_tableau.basicToRowIndex(s));
  if (p.size() == 2)
  {
    Monomial first = p.at(0);
    Monomial second = p.at(1);
    if (first.getCoefficient().isOne() &&
        second.getCoefficient().isNegativeOne() &&
        first.getVarList().size() == 1 && second.getVarList().size() == 1)
    {
      d_congruenceManager.watchVariable(s, first.getVarList().getNode(),
                                        second.getVarList().getNode());
    }
  }
  ++d_statistics.d_statAuxiliaryVariables;
  d_setUpNodes.insert(p.getNode());
}

void TheoryArithPrivate::prepareAtom(TNode atom)
{
  Comparison cmp(atom);
  Polynomial p = cmp.normalizedVariablePart();
  if (!isSetUp(p.getNode())) preparePolynomial(p);
  if (!d_constraintDatabase.hasLiteral(atom))
  {
    d_constraintDatabase.addLiteral(atom);
  }
  d_setUpNodes.insert(atom);
}

void TheoryArithPrivate::notifySharedTerm(TNode n)
{
  if (n.isConst())
  {
    d_partialModel.invalidateDelta();
    return;
  }
  if (isSetUp(n)) return;
  Polynomial p(n);
  for (const Monomial& m : p)
  {
    VarList vl = m.getVarList();
    if (!vl.empty() && !isSetUp(vl.getNode())) prepareMonomialVariables(vl);
  }
}

ArithVar TheoryArithPrivate::requestTempVar()
{
  Node n = nodeManager()->mkDummySkolem("tmpVar", nodeManager()->realType(),
                                        "");
  return allocateArithVar(n, false);
}

void TheoryArithPrivate::releaseTempVar(ArithVar v)
{
  d_constraintDatabase.removeVariable(v);
  d_partialModel.releaseArithVar(v);
}

/* ------------------------------------------------------------------------
 * Preregistration and model values.
 */

void TheoryArithPrivate::preRegisterTerm(TNode n)
{
  d_preregisteredNodes.insert(n);
  Kind k = n.getKind();
  if (k != kind::EQUAL && k != kind::LT && k != kind::LEQ && k != kind::GT &&
      k != kind::GEQ)
  {
    return;
  }
  try
  {
    if (!isSetUp(n)) prepareAtom(n);
    ConstraintP c = d_constraintDatabase.lookup(n);
    Assert(c != nullptr);
    if (!c->canBePropagated()) c->setCanBePropagated();
    ConstraintP neg = c->getNegation();
    if (!neg->canBePropagated()) neg->setCanBePropagated();
    if (k == kind::EQUAL && congruenceEnabled()
        && options().arith.arithEqPropagation && isSimpleEquality(n))
    {
      d_congruenceManager.watchEqualityAtom(n);
    }
  }
  catch (const LogicException& e)
  {
    std::stringstream ss;
    ss << e.getMessage() << std::endl
       << "The fact in question: " << n << std::endl;
    throw LogicException(ss.str());
  }
}

bool TheoryArithPrivate::isSimpleEquality(TNode atom)
{
  bool hasVariable = false;
  for (TNode side : atom)
  {
    if (side.isConst()) continue;
    if (!Variable::isArithLeaf(side)) return false;
    hasVariable = true;
  }
  return hasVariable;
}

void TheoryArithPrivate::collectModelValues(const std::set<Node>& termSet,
                                            std::map<Node, Node>& arithModel,
                                            std::map<Node, Node>& illTyped)
{
  // Without a satisfiable check there is no assignment to read: the model
  // stays incomplete instead of showing values of an unsolved relaxation.
  if (d_qflraStatus != Result::SAT) return;
  const Rational& delta = d_partialModel.getDelta();
  std::unordered_set<TNode> shared;
  for (TNode t : d_state.getSharedTerms()) shared.insert(t);
  NodeManager* nm = nodeManager();
  for (auto it = d_partialModel.varBegin(), e = d_partialModel.varEnd();
       it != e; ++it)
  {
    ArithVar v = *it;
    if (d_partialModel.isAuxiliary(v)) continue;
    Node t = d_partialModel.asNode(v);
    if (Theory::theoryOf(t, options::TheoryOfMode::TYPE,
                         THEORY_UF) != THEORY_ARITH &&
        shared.count(t) == 0)
    {
      continue;
    }
    if (termSet.count(t) == 0) continue;
    const DeltaRational& dr = d_partialModel.getAssignment(v);
    Rational q = dr.standardPart() + dr.deltaCoefficient() * delta;
    if (!q.isIntegral())
    {
      Node node = nm->mkConstReal(q);
      if (t.getType().isInteger())
      {
        illTyped[t] = node;
        continue;
      }
      arithModel[t] = node;
    }
    else
    {
      arithModel[t] = NodeManager::mkConstRealOrInt(t.getType(), q);
    }
  }
}

DeltaRational TheoryArithPrivate::getDeltaValue(TNode term) const
{
  Assert(d_qflraStatus != Result::UNKNOWN);
  // Post-order over the term with an explicit stack; the second operand of
  // a total division is evaluated first so that a zero divisor skips the
  // dividend.
  struct Frame
  {
    TNode d_node;
    size_t d_next;
  };
  std::unordered_map<TNode, DeltaRational> values;
  std::vector<Frame> stack{{term, 0}};
  while (!stack.empty())
  {
    Frame& f = stack.back();
    TNode n = f.d_node;
    if (values.count(n) != 0)
    {
      stack.pop_back();
      continue;
    }
    if (d_partialModel.hasArithVar(n))
    {
      values[n] = d_partialModel.getAssignment(d_partialModel.asArithVar(n));
      stack.pop_back();
      continue;
    }
    Kind k = n.getKind();
    switch (k)
    {
      case kind::CONST_RATIONAL:
      case kind::CONST_INTEGER:
        values[n] = DeltaRational(n.getConst<Rational>());
        stack.pop_back();
        continue;
      case kind::ADD:
      case kind::MULT:
      case kind::NONLINEAR_MULT:
      case kind::SUB:
      case kind::NEG:
      case kind::DIVISION:
        if (f.d_next < n.getNumChildren())
        {
          TNode c = n[f.d_next++];
          stack.push_back({c, 0});
          continue;
        }
        break;
      case kind::DIVISION_TOTAL:
      case kind::INTS_DIVISION_TOTAL:
      case kind::INTS_MODULUS_TOTAL:
        if (f.d_next == 0)
        {
          f.d_next = 1;
          stack.push_back({n[1], 0});
          continue;
        }
        if (f.d_next == 1)
        {
          const DeltaRational& d = values.at(n[1]);
          if (d.standardPart().isZero() && d.deltaCoefficient().isZero())
          {
            values[n] = DeltaRational();
            stack.pop_back();
            continue;
          }
          f.d_next = 2;
          stack.push_back({n[0], 0});
          continue;
        }
        break;
      default: throw ModelException(term, "No model assignment.");
    }
    // Every child has its value.
    DeltaRational r;
    switch (k)
    {
      case kind::ADD:
        for (TNode c : n) r = r + values.at(c);
        break;
      case kind::MULT:
      case kind::NONLINEAR_MULT:
        r = DeltaRational(Rational(1));
        for (TNode c : n) r = r * values.at(c);
        break;
      case kind::SUB: r = values.at(n[0]) - values.at(n[1]); break;
      case kind::NEG: r = -values.at(n[0]); break;
      case kind::DIVISION:
      case kind::DIVISION_TOTAL:
        r = values.at(n[0]) / values.at(n[1]);
        break;
      case kind::INTS_DIVISION_TOTAL:
        r = DeltaRational(Rational(
            values.at(n[0]).euclidianDivideQuotient(values.at(n[1]))));
        break;
      case kind::INTS_MODULUS_TOTAL:
        r = DeltaRational(Rational(
            values.at(n[0]).euclidianDivideRemainder(values.at(n[1]))));
        break;
      default: Unreachable();
    }
    values[n] = r;
    stack.pop_back();
  }
  return values.at(term);
}

Rational TheoryArithPrivate::deltaForTotalOrder() const
{
  Rational min(2);
  std::set<DeltaRational> relevant;
  for (ConstraintP c : d_disequalityQueue) relevant.insert(c->getValue());
  if (d_qflraStatus != Result::UNKNOWN)
  {
    for (TNode t : d_state.getSharedTerms())
    {
      TNode s = t.getKind() == kind::TO_REAL ? t[0] : t;
      try
      {
        relevant.insert(getDeltaValue(s));
      }
      catch (const ModelException&)
      {
        // A shared term without a value constrains no delta.
      }
      catch (const DeltaRationalException&)
      {
      }
    }
  }
  for (auto it = d_partialModel.varBegin(), e = d_partialModel.varEnd();
       it != e; ++it)
  {
    ArithVar v = *it;
    relevant.insert(d_partialModel.getAssignment(v));
    if (d_partialModel.hasLowerBound(v))
      relevant.insert(d_partialModel.getLowerBound(v));
    if (d_partialModel.hasUpperBound(v))
      relevant.insert(d_partialModel.getUpperBound(v));
  }
  if (relevant.size() >= 2)
  {
    auto prev = relevant.begin();
    for (auto it = std::next(prev); it != relevant.end(); prev = it, ++it)
    {
      DeltaRational::limitDelta(min, *prev, *it);
    }
  }
  return min / Rational(2);
}

EqualityStatus TheoryArithPrivate::getEqualityStatus(TNode a, TNode b)
{
  if (d_qflraStatus == Result::UNKNOWN) return EqualityStatus::EQUALITY_UNKNOWN;
  try
  {
    DeltaRational vb = getDeltaValue(b);
    DeltaRational va = getDeltaValue(a);
    return va == vb ? EqualityStatus::EQUALITY_TRUE_IN_MODEL
                    : EqualityStatus::EQUALITY_FALSE_IN_MODEL;
  }
  catch (const ModelException&)
  {
  }
  catch (const DeltaRationalException&)
  {
  }
  return EqualityStatus::EQUALITY_UNKNOWN;
}

Node TheoryArithPrivate::getCandidateModelValue(TNode term)
{
  // Without a decided relaxation there is no value to offer.
  if (d_qflraStatus == Result::UNKNOWN) return Node::null();
  try
  {
    DeltaRational d = getDeltaValue(term);
    const Rational& delta = d_partialModel.getDelta();
    Rational q = d.standardPart() + d.deltaCoefficient() * delta;
    if (term.getType().isInteger() && !q.isIntegral()) return Node::null();
    return NodeManager::mkConstRealOrInt(term.getType(), q);
  }
  catch (const ModelException&)
  {
  }
  catch (const DeltaRationalException&)
  {
  }
  return Node::null();
}

/* ------------------------------------------------------------------------
 * Assertion.
 */

bool TheoryArithPrivate::assertFact(TNode fact)
{
  ConstraintP c = constraintFromFact(fact);
  if (c == nullptr) return false;
  return assertionCases(c);
}

ConstraintP TheoryArithPrivate::constraintFromFact(TNode fact)
{
  bool isDiseq = fact.getKind() == kind::NOT && fact[0].getKind() == kind::EQUAL;
  ConstraintP c = d_constraintDatabase.lookup(fact);
  if (c == nullptr)
  {
    TNode t = isDiseq ? fact[0] : fact;
    Node r = rewrite(t);
    if (r.isConst())
    {
      // The fact is false when its equality became true (a disequality) or
      // it became false itself.
      if (r.getConst<bool>() == isDiseq) setBlackBoxConflict(fact, nullptr);
      return nullptr;
    }
    Node atom = r.getKind() == kind::NOT ? r[0] : r;
    if (!isSetUp(atom)) prepareAtom(atom);
    Node lit = isDiseq ? r.negate() : r;
    c = d_constraintDatabase.lookup(lit);
    Assert(c != nullptr) << "no constraint for " << lit;
    if (lit != fact && !d_mismatchedLiterals.contains(fact))
    {
      d_mismatchedLiterals.insert(fact, c);
    }
  }
  if (c->assertedToTheTheory()) return nullptr;
  bool negationHasProof = c->negationHasProof();
  c->setAssertedToTheTheory(fact);
  if (!c->hasProof()) c->setAssumption();
  if (negationHasProof)
  {
    queueConflict(c->getNegation(), InferenceId::ARITH_CONF_FACT_QUEUE);
    return nullptr;
  }
  return c;
}

bool TheoryArithPrivate::assertionCases(ConstraintP c)
{
  ArithVar x = c->getVariable();
  switch (c->getType())
  {
    case LowerBound:
      if (d_partialModel.isInteger(x) &&
          c->getValue().deltaCoefficient().sgn() > 0)
      {
        ConstraintP ceil = c->getCeiling();
        if (!ceil->hasProof())
        {
          ceil->impliedByIntTighten(c);
          ceil->tryToPropagate();
        }
        if (ceil->negationHasProof())
        {
          queueConflict(ceil, InferenceId::ARITH_TIGHTEN_CEIL);
          return true;
        }
        return assertLowerBoundConstraint(ceil);
      }
      return assertLowerBoundConstraint(c);
    case UpperBound:
      if (d_partialModel.isInteger(x) &&
          c->getValue().deltaCoefficient().sgn() < 0)
      {
        ConstraintP floor = c->getFloor();
        if (!floor->hasProof())
        {
          floor->impliedByIntTighten(c);
          floor->tryToPropagate();
        }
        if (floor->negationHasProof())
        {
          queueConflict(floor, InferenceId::ARITH_TIGHTEN_FLOOR);
          return true;
        }
        return assertUpperBoundConstraint(floor);
      }
      return assertUpperBoundConstraint(c);
    case Equality: return assertEqualityConstraint(c);
    case Disequality: return assertDisequalityConstraint(c);
  }
  Unreachable();
}

bool TheoryArithPrivate::assertLowerBoundConstraint(ConstraintP c)
{
  return assertBoundConstraint(c, true);
}

bool TheoryArithPrivate::assertUpperBoundConstraint(ConstraintP c)
{
  return assertBoundConstraint(c, false);
}

bool TheoryArithPrivate::assertBoundConstraint(ConstraintP c, bool lower)
{
  // The bound of the side c is on ("this side") and of the other side; a
  // lower bound v is stronger when above the old one, an upper when below.
  ArithVar x = c->getVariable();
  const DeltaRational& v = c->getValue();
  int dir = lower ? 1 : -1;
  auto thisSideCmp = [&]() {
    return lower ? d_partialModel.cmpToLowerBound(x, v)
                 : -d_partialModel.cmpToUpperBound(x, v);
  };
  if (thisSideCmp() <= 0) return false;
  int cmpOther = lower ? d_partialModel.cmpToUpperBound(x, v)
                       : -d_partialModel.cmpToLowerBound(x, v);
  ConstraintP other = lower ? d_partialModel.getUpperBoundConstraint(x)
                            : d_partialModel.getLowerBoundConstraint(x);
  if (cmpOther > 0)
  {
    c->getNegation()->impliedByUnate(other);
    if (lower)
    {
      queueConflict(c, InferenceId::ARITH_CONF_LOWER);
      ++d_statistics.d_statAssertLowerConflicts;
    }
    else
    {
      queueConflict(c, InferenceId::ARITH_CONF_UPPER);
      ++d_statistics.d_statAssertUpperConflicts;
    }
    return true;
  }
  const ValueCollection& vc = c->getValueCollection();
  if (cmpOther == 0)
  {
    ConstraintP lb = lower ? c : other;
    ConstraintP ub = lower ? other : c;
    if (d_partialModel.isInteger(x))
    {
      d_fixedIntegerVars.push(x);
    }
    else
    {
      d_fixedRealVars.push_back(x);
    }
    if (congruenceEnabled() &&
        (!d_congruenceManager.isWatchedVariable(x) || !isZero(v)))
    {
      d_congruenceManager.equalsConstant(lb, ub);
    }
    if (vc.hasEquality())
    {
      ConstraintP eq = vc.getEquality();
      ConstraintP diseq = vc.getDisequality();
      if (!eq->hasProof())
      {
        eq->impliedByTrichotomy(lb, ub);
        eq->tryToPropagate();
      }
      if (diseq->hasProof())
      {
        ++d_statistics.d_statDisequalityConflicts;
        queueConflict(eq, InferenceId::ARITH_CONF_TRICHOTOMY);
        return true;
      }
    }
  }
  else if (vc.hasDisequality() && vc.getDisequality()->hasProof())
  {
    // With x != v proved, the bound at v is strict: the negation of the
    // opposite bound at v.
    ConstraintP diseq = vc.getDisequality();
    ConstraintP opposite = d_constraintDatabase.getConstraint(
        x, lower ? UpperBound : LowerBound, v);
    ConstraintP strict = opposite->getNegation();
    if (!strict->hasProof())
    {
      strict->impliedByTrichotomy(c, diseq);
      strict->tryToPropagate();
      if (!opposite->hasProof()) d_impliedBoundsQueue.push(strict);
    }
    if (opposite->hasProof())
    {
      queueConflict(opposite, InferenceId::ARITH_CONF_TRICHOTOMY);
      return true;
    }
  }
  d_propagationList.push_back(c);
  if (lower)
  {
    d_propagationList.push_back(d_partialModel.getLowerBoundConstraint(x));
    d_partialModel.setLowerBoundConstraint(c);
  }
  else
  {
    d_propagationList.push_back(d_partialModel.getUpperBoundConstraint(x));
    d_partialModel.setUpperBoundConstraint(c);
  }
  if (congruenceEnabled() && d_congruenceManager.isWatchedVariable(x))
  {
    bool otherAtZero = lower ? d_partialModel.upperBoundIsZero(x)
                             : d_partialModel.lowerBoundIsZero(x);
    if (v.cmp(DeltaRational()) == dir)
      d_congruenceManager.watchedVariableIsNotZero(c);
    else if (isZero(v) && otherAtZero)
      reportZeroVariable(x);
  }
  d_varsWithUpdatedBounds.add(x);
  if (d_tableau.isBasic(x))
  {
    d_errorSet.addSignal(x);
  }
  else if (d_partialModel.getAssignment(x).cmp(v) == -dir)
  {
    // The assignment lies on the wrong side of the new bound.
    d_linEq.moveNonbasic(x, v);
  }
  return false;
}

bool TheoryArithPrivate::assertEqualityConstraint(ConstraintP c)
{
  ArithVar x = c->getVariable();
  const DeltaRational& v = c->getValue();
  int cmpUB = d_partialModel.cmpToUpperBound(x, v);
  int cmpLB = d_partialModel.cmpToLowerBound(x, v);
  if (cmpUB >= 0 && cmpLB <= 0) return false;
  if (cmpUB > 0 || cmpLB < 0)
  {
    ConstraintP b = cmpUB > 0 ? d_partialModel.getUpperBoundConstraint(x)
                              : d_partialModel.getLowerBoundConstraint(x);
    c->getNegation()->impliedByUnate(b);
    queueConflict(c, InferenceId::ARITH_CONF_EQ);
    return true;
  }
  if (d_partialModel.isInteger(x))
  {
    d_fixedIntegerVars.push(x);
  }
  else
  {
    d_fixedRealVars.push_back(x);
  }
  d_propagationList.push_back(c);
  d_propagationList.push_back(d_partialModel.getLowerBoundConstraint(x));
  d_propagationList.push_back(d_partialModel.getUpperBoundConstraint(x));
  d_partialModel.setUpperBoundConstraint(c);
  d_partialModel.setLowerBoundConstraint(c);
  // An equality the engine proved is in the engine already.
  if (congruenceEnabled() && c->getProofType() != EqualityEngineAP)
  {
    if (!d_congruenceManager.isWatchedVariable(x))
    {
      d_congruenceManager.equalsConstant(c);
    }
    else if (!isZero(v))
    {
      d_congruenceManager.watchedVariableIsNotZero(c);
      d_congruenceManager.equalsConstant(c);
    }
    else
    {
      reportZeroVariable(x);
    }
  }
  d_varsWithUpdatedBounds.add(x);
  if (d_tableau.isBasic(x))
  {
    d_errorSet.addSignal(x);
  }
  else if (d_partialModel.getAssignment(x) != v)
  {
    d_linEq.moveNonbasic(x, v);
  }
  return false;
}

bool TheoryArithPrivate::assertDisequalityConstraint(ConstraintP c)
{
  ArithVar x = c->getVariable();
  const DeltaRational& v = c->getValue();
  if (congruenceEnabled() && d_congruenceManager.isWatchedVariable(x) &&
      isZero(v))
  {
    d_congruenceManager.watchedVariableIsNotZero(c);
  }
  const ValueCollection& vc = c->getValueCollection();
  if (vc.hasLowerBound() && vc.hasUpperBound() &&
      vc.getLowerBound()->hasProof() && vc.getUpperBound()->hasProof())
  {
    ConstraintP eq = c->getNegation();
    if (!eq->hasProof())
    {
      eq->impliedByTrichotomy(vc.getLowerBound(), vc.getUpperBound());
    }
    queueConflict(c, InferenceId::ARITH_CONF_TRICHOTOMY);
    ++d_statistics.d_statDisequalityConflicts;
    return true;
  }
  if (vc.hasLowerBound() && vc.getLowerBound()->hasProof())
  {
    ConstraintP lb = vc.getLowerBound();
    ConstraintP u = d_constraintDatabase.getConstraint(x, UpperBound, v);
    ConstraintP n = u->getNegation();
    if (!n->hasProof())
    {
      n->impliedByTrichotomy(c, lb);
      n->tryToPropagate();
      d_impliedBoundsQueue.push(n);
    }
  }
  if (vc.hasUpperBound() && vc.getUpperBound()->hasProof())
  {
    ConstraintP ub = vc.getUpperBound();
    ConstraintP l = d_constraintDatabase.getConstraint(x, LowerBound, v);
    ConstraintP n = l->getNegation();
    if (!n->hasProof())
    {
      n->impliedByTrichotomy(c, ub);
      n->tryToPropagate();
      d_impliedBoundsQueue.push(n);
    }
  }
  if (!c->isSplit() && d_partialModel.getAssignment(x) == v)
  {
    emitTrustedLemma(c->split(), InferenceId::ARITH_SPLIT_DEQ);
    return false;
  }
  if (d_partialModel.cmpToLowerBound(x, v) < 0) return false;
  if (c->isSplit() || d_partialModel.cmpToUpperBound(x, v) > 0) return false;
  d_disequalityQueue.push(c);
  d_partialModel.invalidateDelta();
  return false;
}

/* ------------------------------------------------------------------------
 * Conflicts and lemmas.
 */

void TheoryArithPrivate::queueConflict(ConstraintCP c, InferenceId id)
{
  d_conflicts.push_back({c, id});
  d_state.notifyInConflict();
}

void TheoryArithPrivate::setBlackBoxConflict(Node conflict,
                                             std::shared_ptr<ProofNode> pf)
{
  if (!d_blackBoxConflict.get().isNull()) return;
  if (d_proofNodeManager != nullptr) d_blackBoxConflictProof = pf;
  d_blackBoxConflict = conflict;
  d_state.notifyInConflict();
}

bool TheoryArithPrivate::fixVariablesOfConstantClasses()
{
  if (!congruenceEnabled()) return false;
  if (!options().arith.arithEqPropagation)
  {
    d_congruenceManager.clearConstantMembers();
    return false;
  }
  // A variable the equality engine put in the class of a constant is fixed
  // to it in the simplex as well, so that its bound atoms propagate; the
  // equality is proved by the engine.
  for (const auto& [m, k] : d_congruenceManager.takeConstantMembers())
  {
    if (m.getType() != k.getType() || !d_partialModel.hasArithVar(m))
    {
      continue;
    }
    ArithVar x = d_partialModel.asArithVar(m);
    DeltaRational v(k.getConst<Rational>());
    if (d_partialModel.hasLowerBound(x) && d_partialModel.hasUpperBound(x)
        && d_partialModel.getLowerBound(x) == v
        && d_partialModel.getUpperBound(x) == v)
    {
      continue;
    }
    Node eq = nodeManager()->mkNode(kind::EQUAL, m, k);
    d_constantFixings.insert(eq);
    if (!d_congruenceManager.propagateLiteral(eq)) return true;
    ConstraintP c = d_constraintDatabase.lookup(rewrite(eq));
    if (c != nullptr && c->hasProof() && !c->assertedToTheTheory())
    {
      d_impliedBoundsQueue.push(c);
    }
  }
  return anyConflict();
}

void TheoryArithPrivate::rollBackAfterConflict()
{
  d_congruenceManager.clearConstantMembers();
  d_partialModel.revertAssignmentChanges();
  d_varsWithUpdatedBounds.purge();
  d_propagationList.clear();
}

void TheoryArithPrivate::emitConflicts()
{
  for (const auto& [c, id] : d_conflicts)
  {
    TrustNode t = c->externalExplainConflict();
    if (d_proofNodeManager != nullptr)
      d_linearSolver.sendTrustedConflict(t, id);
    else
      d_linearSolver.sendTrustedConflict(
          TrustNode::mkTrustConflict(t.getNode(), nullptr), id);
  }
  Node bb = d_blackBoxConflict.get();
  if (!bb.isNull())
  {
    std::shared_ptr<ProofNode> pf = d_blackBoxConflictProof.get();
    if (d_proofNodeManager != nullptr && pf != nullptr)
    {
      d_linearSolver.sendTrustedConflict(
          d_proofGenerator->mkTrustNode(bb, pf, true),
          InferenceId::ARITH_BLACK_BOX);
    }
    else
    {
      d_linearSolver.sendTrustedConflict(
          TrustNode::mkTrustConflict(bb, nullptr),
          InferenceId::ARITH_BLACK_BOX);
    }
  }
}

bool TheoryArithPrivate::emitTrustedLemma(TrustNode lem, InferenceId id)
{
  return d_linearSolver.sendTrustedLemma(lem, id);
}

bool TheoryArithPrivate::emitLemma(Node lem, InferenceId id)
{
  return emitTrustedLemma(TrustNode::mkTrustLemma(lem, nullptr), id);
}

void TheoryArithPrivate::demandRestart()
{
  Node restartVar = nodeManager()->mkDummySkolem(
      "restartVar", nodeManager()->booleanType(),
      "A boolean variable asserted to be true to force a restart");
  emitLemma(restartVar, InferenceId::ARITH_DEMAND_RESTART);
}

bool TheoryArithPrivate::splitDisequalities()
{
  bool split = false;
  std::vector<ConstraintP> keep;
  while (!d_disequalityQueue.empty())
  {
    ConstraintP c = d_disequalityQueue.front();
    d_disequalityQueue.pop();
    if (c->isSplit()) continue;
    ArithVar x = c->getVariable();
    const DeltaRational& v = c->getValue();
    if (d_partialModel.getAssignment(x) == v)
    {
      emitTrustedLemma(c->split(), InferenceId::ARITH_SPLIT_DEQ);
      ++d_statistics.d_statDisequalitySplits;
      split = true;
    }
    else if (d_partialModel.cmpToLowerBound(x, v) >= 0 &&
             d_partialModel.cmpToUpperBound(x, v) <= 0)
    {
      keep.push_back(c);
    }
  }
  for (ConstraintP c : keep) d_disequalityQueue.push(c);
  return split;
}

TrustNode TheoryArithPrivate::explain(TNode n)
{
  ConstraintP c = d_constraintDatabase.lookup(n);
  if (c != nullptr) return c->externalExplainForPropagation(n);
  auto it = d_mismatchedLiterals.find(n);
  if (it != d_mismatchedLiterals.end())
  {
    ConstraintP m = (*it).second;
    // A literal asserted as its own constraint explains itself.
    if (m->isAssumption())
    {
      return TrustNode::mkTrustPropExp(n, n, nullptr);
    }
    return m->externalExplainForPropagation(n);
  }
  if (d_congruenceManager.canExplain(n)) return d_congruenceManager.explain(n);
  return TrustNode::null();
}

void TheoryArithPrivate::propagate(Theory::Effort)
{
  propagateBounds();
  while (d_constraintDatabase.hasMorePropagations())
  {
    ConstraintCP c = d_constraintDatabase.nextPropagation();
    if (c->assertedToTheTheory()) continue;
    Node lit = c->getLiteral();
    if (lit.isNull()) continue;
    d_linearSolver.outputPropagate(lit);
  }
  while (d_congruenceManager.hasPendingPropagation())
  {
    Node l = d_congruenceManager.nextPropagation();
    Node r = rewrite(l);
    ConstraintP c = d_constraintDatabase.lookup(r);
    if (c != nullptr && c->negationHasProof())
    {
      // The engine implied a literal whose negation is proved: conflict.
      TrustNode exp = d_congruenceManager.explain(l);
      std::vector<Node> conj = ArithCongruenceManager::conjunctsOf(exp.getNode());
      conj.push_back(r.negate());
      Node conf = conj.size() == 1 ? conj[0]
                                   : nodeManager()->mkNode(kind::AND, conj);
      setBlackBoxConflict(conf, nullptr);
      emitConflicts();
      return;
    }
    // Equalities that fix variables to constants need not be atoms.
    if (d_constantFixings.count(l) != 0 && !d_valuation.isSatLiteral(l))
    {
      continue;
    }
    d_linearSolver.outputPropagate(l);
  }
}

/* ------------------------------------------------------------------------
 * The check.
 */

bool TheoryArithPrivate::preCheck(Theory::Effort, bool newFacts)
{
  d_previousStatus = d_qflraStatus;
  d_newFacts = newFacts;
  if (newFacts)
  {
    d_qflraStatus = Result::UNKNOWN;
    d_workSinceCut = true;
  }
  return false;
}

SimplexDecisionProcedure& TheoryArithPrivate::selectSimplex(bool pass1)
{
  bool fc = options().arith.useFcsimplex;
  if (pass1)
  {
    if (d_pass1Procedure == nullptr)
    {
      if (fc)
        d_pass1Procedure = &d_fcSimplex;
      else if (options().arith.useSoi)
        d_pass1Procedure = &d_soiSimplex;
      else
        d_pass1Procedure = &d_dualSimplex;
    }
    return *d_pass1Procedure;
  }
  if (d_otherPassProcedure == nullptr)
  {
    if (fc)
      d_otherPassProcedure = &d_fcSimplex;
    else
      d_otherPassProcedure = &d_soiSimplex;
  }
  return *d_otherPassProcedure;
}

bool TheoryArithPrivate::solveRealRelaxation(Theory::Effort level)
{
  ScopedStatisticTimer timer(d_statistics.d_solveRealRelaxTimer);
  d_partialModel.stopQueueingBoundCounts();
  LinearEqualityModule::UpdateTrackingCallback utcb(&d_linEq);
  d_partialModel.processBoundsQueue(utcb);
  d_linEq.startBoundTracking();
  bool full = Theory::fullEffort(level);
  bool exact = full || !options().arith.restrictPivots;
  SimplexDecisionProcedure& s = selectSimplex(true);
  d_qflraStatus = s.findModel(exact);
  bool queued = false;
  if (d_qflraStatus == Result::UNKNOWN && !outOfBudget())
  {
    d_qflraStatus = s.findModel(false);
    if (d_qflraStatus == Result::UNKNOWN && full && !outOfBudget())
    {
      ArithVar v = nextIntegerViolation(false);
      std::vector<TrustNode> lemmas;
      if (v != ARITHVAR_SENTINEL) lemmas = branchLemmasFor(v);
      if (!lemmas.empty())
      {
        ++d_statistics.d_panicLemmas;
        const TrustNode& last = lemmas.back();
        Node atom = rewrite(last.getProven()[0]);
        if (!d_valuation.isSatLiteral(atom))
        {
          d_queuedLemmas.push(last);
          queued = true;
        }
      }
      if (!queued)
      {
        SimplexDecisionProcedure& other = selectSimplex(false);
        d_qflraStatus = other.findModel(true);
        // The later pass may stop without an answer (or find the focus
        // infeasible without a conflict to show for it); the dual simplex
        // then decides.
        if (d_qflraStatus == Result::UNKNOWN && !outOfBudget()
            && &other != &d_dualSimplex)
        {
          d_qflraStatus = d_dualSimplex.findModel(true);
        }
      }
    }
  }
  d_linEq.stopBoundTracking();
  d_partialModel.startQueueingBoundCounts();
  return queued;
}

ArithVar TheoryArithPrivate::nextIntegerViolation(bool assumeBounds) const
{
  ArithVar n = d_partialModel.getNumberOfVariables();
  if (n == 0) return ARITHVAR_SENTINEL;
  ArithVar start = d_integerCheckCursor < n ? d_integerCheckCursor : 0;
  ArithVar v = start;
  do
  {
    if (isBranchCandidate(v)
        && (assumeBounds || d_partialModel.assignmentIsConsistent(v)))
    {
      return v;
    }
    v = v + 1 == n ? 0 : v + 1;
  } while (v != start);
  return ARITHVAR_SENTINEL;
}

bool TheoryArithPrivate::isBranchCandidate(ArithVar v) const
{
  return d_partialModel.hasNode(v) && !d_partialModel.asNode(v).isNull()
         && d_partialModel.isIntegerInput(v)
         && d_preregisteredNodes.contains(d_partialModel.asNode(v))
         && !d_partialModel.integralAssignment(v);
}

ArithVar TheoryArithPrivate::selectBranchVariable() const
{
  using Mode = options::ArithBranchVariableMode;
  Mode mode = options().arith.arithBranchVar;
  if (mode == Mode::ROTATE) return nextIntegerViolation(true);
  ArithVar best = ARITHVAR_SENTINEL;
  bool bestBounded = false;
  Rational bestWidth, bestDistance;
  for (auto it = d_partialModel.varBegin(), e = d_partialModel.varEnd();
       it != e; ++it)
  {
    ArithVar v = *it;
    if (!isBranchCandidate(v)) continue;
    if (mode == Mode::FIRST) return v;
    // The width between the bounds, and the distance to the nearest integer.
    bool bounded =
        d_partialModel.hasLowerBound(v) && d_partialModel.hasUpperBound(v);
    Rational width = bounded
                         ? d_partialModel.getUpperBound(v).standardPart()
                               - d_partialModel.getLowerBound(v).standardPart()
                         : Rational(0);
    const Rational& value = d_partialModel.getAssignment(v).standardPart();
    Rational fraction = value - Rational(value.floor());
    Rational distance = std::min(fraction, Rational(1) - fraction);
    bool better = best == ARITHVAR_SENTINEL
                  || (bounded != bestBounded
                          ? bounded
                          : (bounded && width != bestWidth
                                 ? width < bestWidth
                                 : distance > bestDistance));
    if (better)
    {
      best = v;
      bestBounded = bounded;
      bestWidth = width;
      bestDistance = distance;
    }
  }
  return best;
}

std::vector<TrustNode> TheoryArithPrivate::branchIntegerVariables()
{
  ArithVar v = selectBranchVariable();
  if (v == ARITHVAR_SENTINEL) return {};
  d_integerCheckCursor = v;
  return branchLemmasFor(v);
}

std::vector<TrustNode> TheoryArithPrivate::branchLemmasFor(ArithVar v)
{
  const DeltaRational& d = d_partialModel.getAssignment(v);
  // An integral standard part with a delta part (c + kδ) is not integral
  // either; branching on c itself would keep the value, so the branch point
  // is moved half a unit toward the value.
  Rational value = d.standardPart();
  if (value.isIntegral() && !d.deltaCoefficient().isZero())
  {
    value += Rational(d.deltaCoefficient().sgn(), 2);
  }
  return d_branchAndBound.branchIntegerVariable(d_partialModel.asNode(v),
                                                value);
}

bool TheoryArithPrivate::postCheck(Theory::Effort level)
{
  auto conflictExit = [&]() {
    d_qflraStatus = Result::UNSAT;
    if (options().arith.revertArithModelsOnUnsat &&
        d_previousStatus == Result::SAT)
    {
      ++d_statistics.d_revertsOnConflicts;
      rollBackAfterConflict();
      d_errorSet.clearAll();
    }
    else
    {
      ++d_statistics.d_commitsOnConflicts;
      d_partialModel.commitAssignmentChanges();
      rollBackAfterConflict();
    }
    emitConflicts();
    return true;
  };

  if (anyConflict()) return conflictExit();
  do
  {
    if (fixVariablesOfConstantClasses()) return conflictExit();
    while (!d_impliedBoundsQueue.empty())
    {
      ConstraintP c = d_impliedBoundsQueue.front();
      d_impliedBoundsQueue.pop();
      assertionCases(c);
      if (anyConflict()) return conflictExit();
    }
  } while (d_congruenceManager.hasConstantMembers());

  Result::Status s0 = d_qflraStatus;
  bool queued = false;
  if (s0 != Result::SAT) queued = solveRealRelaxation(level);

  uint32_t pivots = d_dualSimplex.getPivots();
  switch (d_qflraStatus)
  {
    case Result::UNSAT:
      d_unknownsInARow = 0;
      ++d_statistics.d_commitsOnConflicts;
      d_partialModel.commitAssignmentChanges();
      rollBackAfterConflict();
      emitConflicts();
      queued = true;
      if (s0 != Result::SAT && options().arith.collectPivotStats)
        d_statistics.d_unsatPivots << pivots;
      break;
    case Result::SAT:
      if (d_newFacts) ++d_statistics.d_nontrivialSatChecks;
      d_partialModel.commitAssignmentChanges();
      d_unknownsInARow = 0;
      if (s0 != Result::SAT && options().arith.collectPivotStats)
        d_statistics.d_satPivots << pivots;
      break;
    case Result::UNKNOWN:
      ++d_unknownsInARow;
      ++d_statistics.d_unknownChecks;
      d_partialModel.commitAssignmentChanges();
      d_statistics.d_maxUnknownsInARow.maxAssign(d_unknownsInARow);
      if (s0 != Result::SAT && options().arith.collectPivotStats)
        d_statistics.d_unknownPivots << pivots;
      break;
    default: Unimplemented() << "postCheck";
  }
  d_statistics.d_avgUnknownsInARow << static_cast<double>(d_unknownsInARow);

  // Lemmas queued during the check (the relaxation's last-resort branch).
  bool fresh = false;
  while (!d_queuedLemmas.empty())
  {
    TrustNode lem = d_queuedLemmas.front();
    d_queuedLemmas.pop();
    if (!fresh) fresh = hasFreshArithLiteral(lem.getProven());
    emitTrustedLemma(lem, InferenceId::ARITH_APPROX_CUT);
  }
  if (fresh) queued = true;
  // Pivots are charged to the resource manager as they are made, inside
  // the simplex, so that limits stop a long search.

  if (!queued)
  {
    auto mode = options().arith.arithProp;
    if (mode == options::ArithPropagationMode::UNATE ||
        mode == options::ArithPropagationMode::BOTH)
    {
      ScopedStatisticTimer timer(d_statistics.d_newPropTime);
      while (true)
      {
        if (anyConflict())
        {
          rollBackAfterConflict();
          d_qflraStatus = Result::UNSAT;
          emitConflicts();
          return true;
        }
        if (d_propagationList.empty()) break;
        ConstraintP c = d_propagationList.front();
        d_propagationList.pop_front();
        switch (c->getType())
        {
          case Equality:
          {
            ConstraintP l = d_propagationList.front();
            d_propagationList.pop_front();
            ConstraintP u = d_propagationList.front();
            d_propagationList.pop_front();
            d_constraintDatabase.unatePropEquality(c, l, u);
            break;
          }
          case UpperBound:
          {
            ConstraintP b = d_propagationList.front();
            d_propagationList.pop_front();
            d_constraintDatabase.unatePropUpperBound(c, b);
            break;
          }
          case LowerBound:
          {
            ConstraintP b = d_propagationList.front();
            d_propagationList.pop_front();
            d_constraintDatabase.unatePropLowerBound(c, b);
            break;
          }
          default: Unhandled() << c->getType();
        }
      }
    }
    else
    {
      ScopedStatisticTimer timer(d_statistics.d_newPropTime);
      d_propagationList.clear();
    }
  }
  else
  {
    ScopedStatisticTimer timer(d_statistics.d_newPropTime);
    d_propagationList.clear();
    return true;
  }

  if (!Theory::fullEffort(level)) return false;
  if (d_qflraStatus == Result::UNKNOWN)
  {
    // The search stopped at a resource limit: no model can be trusted.
    d_linearSolver.setModelUnsound(IncompleteId::UNKNOWN);
    return false;
  }

  return fullEffortIntegerCheck();
}

void TheoryArithPrivate::presolve()
{
  ScopedStatisticTimer timer(d_statistics.d_presolveTime);
  d_statistics.d_initialTableauSize = d_tableau.getNumEntriesInUse();
  if (options().base.incremental) return;
  std::vector<TrustNode> lemmas;
  switch (options().arith.unateLemmas)
  {
    case options::ArithUnateLemmaMode::ALL:
      d_constraintDatabase.outputUnateInequalityLemmas(lemmas);
      d_constraintDatabase.outputUnateEqualityLemmas(lemmas);
      break;
    case options::ArithUnateLemmaMode::EQS:
      d_constraintDatabase.outputUnateEqualityLemmas(lemmas);
      break;
    case options::ArithUnateLemmaMode::INEQS:
      d_constraintDatabase.outputUnateInequalityLemmas(lemmas);
      break;
    case options::ArithUnateLemmaMode::NONE: break;
  }
  for (const TrustNode& l : lemmas)
  {
    emitTrustedLemma(l, InferenceId::ARITH_UNATE);
  }
}

void TheoryArithPrivate::notifyRestart()
{
  ScopedStatisticTimer timer(d_statistics.d_restartTimer);
  ++d_restartCount;
}

}  // namespace quzo::internal::theory::arith::linear
