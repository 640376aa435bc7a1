/*
 * Constraints: types, value collections, constraints and their
 * derivations, the constraint database and unate propagation.
 */
#include "theory/arith/linear/constraint.h"

#include <ostream>

#include "expr/node_manager.h"
#include "options/options.h"
#include "smt/env.h"
#include "support/check.h"
#include "theory/arith/linear/normal_form.h"
#include "theory/arith/linear/partial_model.h"
#include "util/statistics_registry.h"

namespace quzo::internal::theory::arith::linear
{

/* Types. */

std::ostream& operator<<(std::ostream& out, ConstraintType t)
{
  switch (t)
  {
#define QUZO_CONSTRAINT_TYPE(NAME, PRINTED) \
  case NAME: return out << PRINTED;
#include "theory/arith/linear/constraint_type.def"
  }
  Unreachable();
}

std::ostream& operator<<(std::ostream& out, ArithProofType t)
{
  switch (t)
  {
#define QUZO_ARITH_PROOF_TYPE(NAME) \
  case NAME: return out << #NAME;
#include "theory/arith/linear/arith_proof_type.def"
  }
  return out;
}

/* Value collections. */

ValueCollection ValueCollection::mkFromConstraint(ConstraintP c)
{
  ValueCollection vc;
  vc.add(c);
  return vc;
}

ConstraintP& ValueCollection::slotOf(ConstraintType t)
{
  switch (t)
  {
    case LowerBound: return d_lowerBound;
    case UpperBound: return d_upperBound;
    case Equality: return d_equality;
    case Disequality: return d_disequality;
  }
  Unreachable();
}

bool ValueCollection::hasConstraintOfType(ConstraintType t) const
{
  return getConstraintOfType(t) != nullptr;
}

ConstraintP ValueCollection::getConstraintOfType(ConstraintType t) const
{
  return const_cast<ValueCollection*>(this)->slotOf(t);
}

void ValueCollection::add(ConstraintP c)
{
  ConstraintP& slot = slotOf(c->getType());
  Assert(slot == nullptr) << "the slot of " << c->getType() << " is taken";
  slot = c;
}

void ValueCollection::remove(ConstraintType t) { slotOf(t) = nullptr; }

bool ValueCollection::empty() const { return nonNull() == nullptr; }

ConstraintP ValueCollection::nonNull() const
{
  if (d_lowerBound != nullptr) return d_lowerBound;
  if (d_upperBound != nullptr) return d_upperBound;
  if (d_equality != nullptr) return d_equality;
  return d_disequality;
}

ArithVar ValueCollection::getVariable() const
{
  Assert(!empty()) << "the variable of an empty value collection";
  return nonNull()->getVariable();
}

const DeltaRational& ValueCollection::getValue() const
{
  Assert(!empty()) << "the value of an empty value collection";
  return nonNull()->getValue();
}

void ValueCollection::pushInto(ConstraintPVec& vec) const
{
  if (d_equality != nullptr) vec.push_back(d_equality);
  if (d_lowerBound != nullptr) vec.push_back(d_lowerBound);
  if (d_upperBound != nullptr) vec.push_back(d_upperBound);
  if (d_disequality != nullptr) vec.push_back(d_disequality);
}

std::ostream& operator<<(std::ostream& out, const ValueCollection& vc)
{
  out << "{";
  bool first = true;
  auto entry = [&](const char* label, ConstraintP c) {
    if (c == nullptr) return;
    if (!first) out << ", ";
    first = false;
    out << label << *c;
  };
  entry("eq: ", vc.getEquality());
  entry("lb: ", vc.getLowerBound());
  entry("ub: ", vc.getUpperBound());
  entry("de: ", vc.getDisequality());
  return out << "}";
}

/* Rules. */

void ConstraintRule::print(std::ostream& out, bool produceProofs) const
{
  const RationalVector* coeffs =
      produceProofs ? d_farkasCoefficients : nullptr;
  out << "{ConstraintRule, " << static_cast<ConstraintCP>(d_constraint)
      << std::endl;
  out << "d_proofType= " << d_proofType << ", " << std::endl;
  out << "d_antecedentEnd= " << d_antecedentEnd << std::endl;
  if (d_constraint != nullptr && d_antecedentEnd != AntecedentIdSentinel)
  {
    const ConstraintDatabase& db = *d_constraint->getDatabase();
    size_t coeffIndex = coeffs == nullptr ? 0 : coeffs->size() - 1;
    for (AntecedentId p = d_antecedentEnd; db.getAntecedent(p) != nullptr;
         --p)
    {
      if (coeffs != nullptr)
      {
        out << coeffs->at(coeffIndex);
        --coeffIndex;
      }
      else
      {
        out << "_";
      }
      out << " * (" << *db.getAntecedent(p) << ")" << std::endl;
    }
    if (coeffs != nullptr)
    {
      out << coeffs->at(0);
    }
    else
    {
      out << "_";
    }
    out << " * (" << *d_constraint->getNegation() << ")"
        << " [not d_constraint] " << std::endl;
  }
  out << "}";
}

/* Constraints. */

ConstraintType Constraint::constraintTypeOfComparison(const Comparison& cmp)
{
  Kind k = cmp.relationKind();
  switch (k)
  {
    case kind::EQUAL: return Equality;
    case kind::DISTINCT: return Disequality;
    case kind::LT:
    case kind::LEQ:
      return cmp.getLeft().getHead().getCoefficient().sgn() > 0 ? UpperBound
                                                               : LowerBound;
    case kind::GT:
    case kind::GEQ:
      return cmp.getLeft().getHead().getCoefficient().sgn() > 0 ? LowerBound
                                                               : UpperBound;
    default: break;
  }
  Unhandled() << k;
}

Constraint::Constraint(ArithVar x, ConstraintType t, const DeltaRational& v,
                       bool produceProofs)
    : d_variable(x), d_type(t), d_value(v), d_produceProofs(produceProofs)
{
}

Constraint::~Constraint()
{
  if (!initialized()) return;
  ValueCollection& vc = d_variablePosition->second;
  vc.remove(d_type);
  if (vc.empty())
  {
    d_database->variableMap(d_variable).erase(d_variablePosition);
  }
  if (hasLiteral()) d_database->unmapLiteral(d_literal, this);
  auto extra = d_database->d_extraLiterals.find(this);
  if (extra != d_database->d_extraLiterals.end())
  {
    for (const Node& n : extra->second) d_database->unmapLiteral(n, this);
    d_database->d_extraLiterals.erase(extra);
  }
}

ConstraintP Constraint::makeNegation(ArithVar v, ConstraintType t,
                                     const DeltaRational& r,
                                     bool produceProofs)
{
  const Rational& c = r.standardPart();
  int k = r.deltaCoefficient().sgn();
  switch (t)
  {
    case UpperBound:
      return new Constraint(v, LowerBound,
                            DeltaRational(c, Rational(k < 0 ? 0 : 1)),
                            produceProofs);
    case LowerBound:
      return new Constraint(v, UpperBound,
                            DeltaRational(c, Rational(k > 0 ? 0 : -1)),
                            produceProofs);
    case Equality: return new Constraint(v, Disequality, r, produceProofs);
    case Disequality: return new Constraint(v, Equality, r, produceProofs);
  }
  Unreachable();
}

void Constraint::initialize(ConstraintDatabase* db,
                            SortedConstraintMapIterator pos,
                            ConstraintP negation)
{
  d_database = db;
  d_variablePosition = pos;
  d_negation = negation;
}

void Constraint::setLiteral(Node n)
{
  Assert(!hasLiteral()) << "constraint " << *this << " has a literal";
  d_literal = n;
  d_database->d_literalMap.emplace(n, this);
}

bool Constraint::satisfiedBy(const DeltaRational& a) const
{
  switch (d_type)
  {
    case LowerBound: return a >= d_value;
    case UpperBound: return a <= d_value;
    case Equality: return a == d_value;
    case Disequality: return a != d_value;
  }
  Unreachable();
}

bool Constraint::sanityChecking(Node n) const
{
  Comparison cmp(n);
  Kind k = cmp.relationKind();
  if (k == kind::UNDEFINED_KIND || k == kind::CONST_BOOLEAN) return false;
  const ArithVariables& vars = d_database->getArithVariables();
  Node var = cmp.normalizedVariablePart().getNode();
  if (!vars.hasArithVar(var) || vars.asArithVar(var) != d_variable)
  {
    return false;
  }
  if (cmp.normalizedDeltaRational() != d_value) return false;
  switch (d_type)
  {
    case LowerBound:
    case UpperBound:
      return k == kind::LT || k == kind::LEQ || k == kind::GT ||
             k == kind::GEQ;
    case Equality: return k == kind::EQUAL;
    case Disequality: return k == kind::DISTINCT;
  }
  Unreachable();
}

const ConstraintRule& Constraint::getConstraintRule() const
{
  Assert(hasProof()) << "the rule of an unproved constraint " << *this;
  return d_database->d_watches->d_constraintRules[d_crid];
}

bool Constraint::antecedentListIsEmpty() const
{
  AntecedentId end = getConstraintRule().d_antecedentEnd;
  return end == AntecedentIdSentinel || d_database->getAntecedent(end) == nullptr;
}

bool Constraint::antecedentListLengthIsOne() const
{
  AntecedentId end = getConstraintRule().d_antecedentEnd;
  return end != AntecedentIdSentinel && end > 0 &&
         d_database->getAntecedent(end) != nullptr &&
         d_database->getAntecedent(end - 1) == nullptr;
}

bool Constraint::isPossiblyTightenedAssumption() const
{
  const ConstraintRule& r = getConstraintRule();
  if (r.d_proofType == AssumeAP) return true;
  if (r.d_proofType != IntTightenAP) return false;
  if (r.d_antecedentEnd == AntecedentIdSentinel) return false;
  ConstraintCP a = d_database->getAntecedent(r.d_antecedentEnd);
  return a != nullptr && a->isAssumption();
}

bool Constraint::hasSimpleFarkasProof() const
{
  const ConstraintRule& r = getConstraintRule();
  if (r.d_proofType != FarkasAP) return false;
  if (r.d_antecedentEnd == AntecedentIdSentinel) return true;
  for (AntecedentId p = r.d_antecedentEnd;; --p)
  {
    ConstraintCP a = d_database->getAntecedent(p);
    if (a == nullptr) break;
    if (!a->isPossiblyTightenedAssumption()) return false;
  }
  return true;
}

bool Constraint::contextDependentDataIsSet() const
{
  return hasProof() || isSplit() || canBePropagated() ||
         assertedToTheTheory() || isPreregistered();
}

bool Constraint::safeToGarbageCollect() const
{
  return !contextDependentDataIsSet() &&
         !d_negation->contextDependentDataIsSet();
}

bool Constraint::allHaveProof(const ConstraintCPVec& vec)
{
  for (ConstraintCP c : vec)
  {
    if (!c->hasProof()) return false;
  }
  return true;
}

const SortedConstraintMap& Constraint::getVariableMap() const
{
  return d_database->getVariableMap(d_variable);
}

void Constraint::recordRule(ArithProofType t, const ConstraintCP* ants,
                            size_t n, RationalVector* coeffs)
{
  Assert(!hasProof()) << "constraint " << *this << " is proved already";
  AntecedentId end = AntecedentIdSentinel;
  if (n > 0)
  {
    context::CDList<ConstraintCP>& list = d_database->d_antecedents;
    list.push_back(nullptr);
    for (size_t i = 0; i < n; ++i)
    {
      Assert(ants[i]->hasProof()) << "antecedent " << *ants[i] << " of "
                                  << *this << " has no proof";
      list.push_back(ants[i]);
    }
    end = list.size() - 1;
  }
  d_database->pushConstraintRule(ConstraintRule(this, t, end, coeffs));
}

void Constraint::setAssumption() { recordRule(AssumeAP, nullptr, 0, nullptr); }

void Constraint::setInternalAssumption()
{
  recordRule(InternalAssumeAP, nullptr, 0, nullptr);
}

void Constraint::setEqualityEngineProof()
{
  recordRule(EqualityEngineAP, nullptr, 0, nullptr);
}

void Constraint::impliedByIntTighten(ConstraintCP a)
{
  recordRule(IntTightenAP, &a, 1, nullptr);
}

void Constraint::impliedByIntHole(ConstraintCP a)
{
  recordRule(IntHoleAP, &a, 1, nullptr);
}

void Constraint::impliedByIntHole(const ConstraintCPVec& b)
{
  recordRule(IntHoleAP, b.data(), b.size(), nullptr);
}

void Constraint::impliedByTrichotomy(ConstraintCP a, ConstraintCP b)
{
  ConstraintCP ants[2] = {a, b};
  recordRule(TrichotomyAP, ants, 2, nullptr);
}

void Constraint::impliedByFarkas(const ConstraintCPVec& a,
                                 const RationalVector* coeffs)
{
  Assert(!a.empty()) << "a Farkas derivation of " << *this
                     << " without antecedents";
  RationalVector* kept = nullptr;
  if (d_produceProofs && coeffs != nullptr)
  {
    Assert(coeffs->size() == a.size() + 1)
        << "a Farkas derivation needs one coefficient per antecedent and "
           "one for the negation";
    kept = new RationalVector(*coeffs);
  }
  recordRule(FarkasAP, a.data(), a.size(), kept);
}

void Constraint::impliedByUnate(ConstraintCP imp)
{
  RationalVector* coeffs = nullptr;
  if (d_produceProofs)
  {
    std::pair<int, int> signs = unateFarkasSigns(d_negation, imp);
    coeffs = new RationalVector{Rational(signs.first), Rational(signs.second)};
  }
  recordRule(FarkasAP, &imp, 1, coeffs);
}

std::pair<int, int> Constraint::unateFarkasSigns(ConstraintCP a,
                                                 ConstraintCP b)
{
  ConstraintType ta = a->getType();
  ConstraintType tb = b->getType();
  Assert(ta != Disequality && tb != Disequality)
      << "a unate derivation over a disequality";
  switch (ta)
  {
    case LowerBound:
      return tb == LowerBound ? std::pair(-1, -1) : std::pair(-1, 1);
    case UpperBound:
      return tb == LowerBound ? std::pair(1, -1)
             : tb == UpperBound ? std::pair(1, 1)
                                : std::pair(1, -1);
    case Equality:
      if (tb == LowerBound) return {1, -1};
      if (tb == UpperBound) return {-1, 1};
      return a->getValue() < b->getValue() ? std::pair(1, -1)
                                           : std::pair(-1, 1);
    case Disequality: break;
  }
  Unreachable();
}

void Constraint::setAssertedToTheTheory(Node witness)
{
  Assert(hasLiteral()) << "asserting " << *this << " without a literal";
  Assert(!assertedToTheTheory()) << *this << " is asserted already";
  d_database->pushAssertionOrderWatch(this, witness);
}

void Constraint::setCanBePropagated()
{
  d_database->pushCanBePropagatedWatch(this);
}

void Constraint::setPreregistered()
{
  d_database->pushPreregisteredWatch(this);
}

void Constraint::propagate()
{
  Assert(hasProof() && canBePropagated() && !assertedToTheTheory() &&
         !isAssumption())
      << "propagating " << *this;
  d_database->d_toPropagate.push(this);
}

void Constraint::tryToPropagate()
{
  Assert(hasProof()) << "propagating the unproved " << *this;
  ArithProofType t = getProofType();
  if (canBePropagated() && !assertedToTheTheory() && t != AssumeAP &&
      t != InternalAssumeAP)
  {
    propagate();
  }
}

ConstraintP Constraint::constraintOfSameTypeAt(const Integer& i)
{
  return d_database->getConstraint(d_variable, d_type,
                                   DeltaRational(Rational(i)));
}

ConstraintP Constraint::getCeiling()
{
  Assert(d_value.deltaCoefficient().sgn() > 0)
      << "the ceiling of a constraint without a positive delta";
  const Rational& c = d_value.standardPart();
  Integer i = c.isIntegral() ? c.getNumerator() + Integer(1) : c.ceiling();
  return constraintOfSameTypeAt(i);
}

ConstraintP Constraint::getFloor()
{
  Assert(d_value.deltaCoefficient().sgn() < 0)
      << "the floor of a constraint without a negative delta";
  const Rational& c = d_value.standardPart();
  Integer i = c.isIntegral() ? c.getNumerator() - Integer(1) : c.floor();
  return constraintOfSameTypeAt(i);
}

ConstraintP Constraint::getStrictlyWeakerLowerBound(bool needsLiteral,
                                                    bool needsAsserted) const
{
  const SortedConstraintMap& map = getVariableMap();
  SortedConstraintMap::const_iterator it = d_variablePosition;
  while (it != map.begin())
  {
    --it;
    ConstraintP c = it->second.getLowerBound();
    if (c == nullptr) continue;
    if (needsLiteral && !c->hasLiteral()) continue;
    if (needsAsserted && !c->assertedToTheTheory()) continue;
    return c;
  }
  return nullptr;
}

ConstraintP Constraint::getStrictlyWeakerUpperBound(bool needsLiteral,
                                                    bool needsAsserted) const
{
  const SortedConstraintMap& map = getVariableMap();
  SortedConstraintMap::const_iterator it = d_variablePosition;
  for (++it; it != map.end(); ++it)
  {
    ConstraintP c = it->second.getUpperBound();
    if (c == nullptr) continue;
    if (needsLiteral && !c->hasLiteral()) continue;
    if (needsAsserted && !c->assertedToTheTheory()) continue;
    return c;
  }
  return nullptr;
}

void Constraint::ConstraintRuleCleanup::operator()(ConstraintRule& r) const
{
  r.d_constraint->d_crid = ConstraintRuleIdSentinel;
  delete r.d_farkasCoefficients;
  r.d_farkasCoefficients = nullptr;
}

std::ostream& operator<<(std::ostream& out, const Constraint& c)
{
  out << c.getVariable() << " " << c.getType() << " " << c.getValue();
  if (c.hasLiteral()) out << "(node " << c.getLiteral() << ")";
  return out;
}

std::ostream& operator<<(std::ostream& out, ConstraintCP c)
{
  if (c == nullptr) return out << "NullConstraint";
  return out << *c;
}

namespace
{

template <class Vec>
std::ostream& printConstraints(std::ostream& out, const Vec& v)
{
  out << "[" << v.size() << "x";
  for (ConstraintCP c : v) out << ", " << c;
  return out << "]";
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ConstraintCPVec& v)
{
  return printConstraints(out, v);
}

std::ostream& operator<<(std::ostream& out, const ConstraintPVec& v)
{
  return printConstraints(out, v);
}

/* The database. */

ConstraintDatabase::WatchLists::WatchLists(context::Context* satContext,
                                           context::Context* userContext)
    : d_preregisteredWatches(satContext),
      d_constraintRules(satContext),
      d_canBePropagatedWatches(satContext),
      d_assertionOrderWatches(satContext),
      d_splitWatches(userContext)
{
}

ConstraintDatabase::Statistics::Statistics(StatisticsRegistry& sr)
    : d_unatePropagateCalls(
          sr.registerInt("theory::arith::cd::unatePropagateCalls", true)),
      d_unatePropagateImplications(
          sr.registerInt("theory::arith::cd::unatePropagateImplications", true))
{
}

ConstraintDatabase::ConstraintDatabase(Env& env,
                                       const ArithVariables& variables,
                                       ConflictRaiser raiseConflict,
                                       EagerProofGenerator* pg)
    : EnvObj(env),
      d_toPropagate(env.getContext()),
      d_antecedents(env.getContext(), false),
      d_watches(std::make_unique<WatchLists>(env.getContext(),
                                             env.getUserContext())),
      d_variables(variables),
      d_proofGenerator(pg),
      d_proofNodeManager(env.isTheoryProofProducing()
                             ? env.getProofNodeManager()
                             : nullptr),
      d_raiseConflict(raiseConflict),
      d_statistics(statisticsRegistry())
{
}

ConstraintDatabase::~ConstraintDatabase()
{
  // The watch lists reset the backtrackable fields (and free the Farkas
  // coefficients) of constraints that are still alive; then the
  // constraints go, variable by variable from the last.
  d_watches.reset();
  while (!d_variableDatabases.empty())
  {
    destroyConstraintsOf(*d_variableDatabases.back());
    d_variableDatabases.pop_back();
  }
}

void ConstraintDatabase::destroyConstraintsOf(PerVariableDatabase& pvdb)
{
  ConstraintPVec all;
  for (const auto& [value, vc] : pvdb.d_constraints) vc.pushInto(all);
  for (auto it = all.rbegin(); it != all.rend(); ++it) delete *it;
  Assert(pvdb.d_constraints.empty())
      << "constraints left in the map of " << pvdb.d_var;
}

void ConstraintDatabase::addVariable(ArithVar v)
{
  if (d_reclaimable.isMember(v))
  {
    destroyConstraintsOf(*d_variableDatabases[v]);
    d_reclaimable.remove(v);
    return;
  }
  AlwaysAssert(v == d_variableDatabases.size())
      << "variable " << v << " set up out of order";
  d_variableDatabases.push_back(std::make_unique<PerVariableDatabase>(v));
}

void ConstraintDatabase::removeVariable(ArithVar v)
{
  Assert(!d_reclaimable.isMember(v)) << v << " is reclaimable already";
  d_reclaimable.add(v);
}

const SortedConstraintMap& ConstraintDatabase::getVariableMap(
    ArithVar v) const
{
  AlwaysAssert(variableDatabaseIsSetup(v))
      << "variable " << v << " has no constraint database";
  return d_variableDatabases[v]->d_constraints;
}

SortedConstraintMap& ConstraintDatabase::variableMap(ArithVar v)
{
  AlwaysAssert(variableDatabaseIsSetup(v))
      << "variable " << v << " has no constraint database";
  return d_variableDatabases[v]->d_constraints;
}

ConstraintP ConstraintDatabase::getConstraint(ArithVar v, ConstraintType t,
                                              const DeltaRational& r)
{
  SortedConstraintMap& map = variableMap(v);
  SortedConstraintMapIterator pos = map.try_emplace(r).first;
  if (pos->second.hasConstraintOfType(t))
  {
    return pos->second.getConstraintOfType(t);
  }
  bool proofs = options().smt.produceProofs;
  ConstraintP c = new Constraint(v, t, r, proofs);
  ConstraintP n = Constraint::makeNegation(v, t, r, proofs);
  SortedConstraintMapIterator negPos =
      (t == Equality || t == Disequality)
          ? pos
          : map.try_emplace(n->getValue()).first;
  // A bound whose delta part has the sign of the other direction (an upper
  // bound at (c, 1), say) has a negation whose own negation is another
  // constraint; its slot can then be taken already.
  AlwaysAssert(!negPos->second.hasConstraintOfType(n->getType()))
      << "the negation " << *n << " of " << *c << " exists already";
  c->initialize(this, pos, n);
  n->initialize(this, negPos, c);
  pos->second.add(c);
  negPos->second.add(n);
  return c;
}

ConstraintP ConstraintDatabase::ensureConstraint(ValueCollection& vc,
                                                 ConstraintType t)
{
  if (vc.hasConstraintOfType(t)) return vc.getConstraintOfType(t);
  return getConstraint(vc.getVariable(), t, vc.getValue());
}

ConstraintP ConstraintDatabase::addLiteral(TNode literal)
{
  bool isNot = literal.getKind() == kind::NOT;
  Node atom = isNot ? Node(literal[0]) : Node(literal);
  Node negationNode = nodeManager()->mkNode(kind::NOT, atom);

  Comparison posCmp(atom);
  ConstraintType posType = Constraint::constraintTypeOfComparison(posCmp);
  Node varPart = posCmp.normalizedVariablePart().getNode();
  ArithVar v = d_variables.asArithVar(varPart);
  DeltaRational posValue = posCmp.normalizedDeltaRational();

  SortedConstraintMap& map = variableMap(v);
  SortedConstraintMapIterator posPos = map.try_emplace(posValue).first;
  ConstraintP p = posPos->second.getConstraintOfType(posType);
  if (p != nullptr)
  {
    // The constraint exists (made by getConstraint, or registered through
    // another node that denotes it): it and its negation take the literals,
    // or when they have literals already, the nodes are only mapped.
    ConstraintP n = p->getNegation();
    mapLiteral(p, atom);
    mapLiteral(n, negationNode);
    return isNot ? n : p;
  }

  bool proofs = options().smt.produceProofs;
  p = new Constraint(v, posType, posValue, proofs);
  Comparison negCmp(negationNode);
  ConstraintType negType = Constraint::constraintTypeOfComparison(negCmp);
  DeltaRational negValue = negCmp.normalizedDeltaRational();
  ConstraintP n = new Constraint(v, negType, negValue, proofs);
  SortedConstraintMapIterator negPos =
      posType == Equality ? posPos : map.try_emplace(negValue).first;
  posPos->second.add(p);
  negPos->second.add(n);
  p->initialize(this, posPos, n);
  n->initialize(this, negPos, p);
  p->setLiteral(atom);
  n->setLiteral(negationNode);
  return isNot ? n : p;
}

void ConstraintDatabase::mapLiteral(ConstraintP c, Node lit)
{
  if (!c->hasLiteral())
  {
    c->setLiteral(lit);
  }
  else if (d_literalMap.emplace(lit, c).second)
  {
    d_extraLiterals[c].push_back(lit);
  }
}

void ConstraintDatabase::unmapLiteral(TNode lit, ConstraintCP c)
{
  auto it = d_literalMap.find(lit);
  if (it != d_literalMap.end() && it->second == c) d_literalMap.erase(it);
}

ConstraintP ConstraintDatabase::lookup(TNode literal) const
{
  auto it = d_literalMap.find(literal);
  return it == d_literalMap.end() ? nullptr : it->second;
}

ConstraintP ConstraintDatabase::getBestImpliedBound(
    ArithVar v, ConstraintType t, const DeltaRational& r) const
{
  AlwaysAssert(t == UpperBound || t == LowerBound)
      << "the best implied bound of type " << t;
  const SortedConstraintMap& map = getVariableMap(v);
  if (t == UpperBound)
  {
    for (auto it = map.lower_bound(r); it != map.end(); ++it)
    {
      if (it->second.hasUpperBound()) return it->second.getUpperBound();
    }
    return nullptr;
  }
  if (map.empty()) return nullptr;
  auto it = map.lower_bound(r);
  if (it == map.end())
  {
    --it;
  }
  else if (it->first > r)
  {
    if (it == map.begin()) return nullptr;
    --it;
  }
  for (;;)
  {
    if (it->second.hasLowerBound()) return it->second.getLowerBound();
    if (it == map.begin()) return nullptr;
    --it;
  }
}

void ConstraintDatabase::deleteConstraintAndNegation(ConstraintP c)
{
  Assert(c->safeToGarbageCollect())
      << "deleting " << *c << " while it has context-dependent data";
  ConstraintP n = c->getNegation();
  delete c;
  delete n;
}

ConstraintCP ConstraintDatabase::nextPropagation()
{
  ConstraintCP c = d_toPropagate.front();
  d_toPropagate.pop();
  return c;
}

void ConstraintDatabase::pushConstraintRule(const ConstraintRule& r)
{
  r.d_constraint->d_crid = d_watches->d_constraintRules.size();
  d_watches->d_constraintRules.push_back(r);
}

void ConstraintDatabase::pushCanBePropagatedWatch(ConstraintP c)
{
  c->d_canBePropagated = true;
  d_watches->d_canBePropagatedWatches.push_back(c);
}

void ConstraintDatabase::pushAssertionOrderWatch(ConstraintP c, Node witness)
{
  c->d_assertionOrder = d_watches->d_assertionOrderWatches.size();
  c->d_witness = witness;
  d_watches->d_assertionOrderWatches.push_back(c);
}

void ConstraintDatabase::pushSplitWatch(ConstraintP c)
{
  c->d_split = true;
  d_watches->d_splitWatches.push_back(c);
}

void ConstraintDatabase::pushPreregisteredWatch(ConstraintP c)
{
  c->d_preregistered = true;
  d_watches->d_preregisteredWatches.push_back(c);
}

bool ConstraintDatabase::handleUnateProp(ConstraintP ant, ConstraintP cons)
{
  if (cons->negationHasProof())
  {
    cons->impliedByUnate(ant);
    d_raiseConflict.raiseConflict(cons, InferenceId::ARITH_CONF_UNATE_PROP);
    return true;
  }
  if (cons->hasProof()) return false;
  ++d_statistics.d_unatePropagateImplications;
  cons->impliedByUnate(ant);
  cons->tryToPropagate();
  return false;
}

bool ConstraintDatabase::unatePropTo(ConstraintP curr,
                                     const ValueCollection& vc,
                                     ConstraintType boundType)
{
  ConstraintP bound = vc.getConstraintOfType(boundType);
  if (bound != nullptr && handleUnateProp(curr, bound)) return true;
  return vc.hasDisequality() && handleUnateProp(curr, vc.getDisequality());
}

void ConstraintDatabase::unatePropLowerBound(ConstraintP curr,
                                             ConstraintP prev)
{
  ++d_statistics.d_unatePropagateCalls;
  const SortedConstraintMap& map = variableMap(curr->getVariable());
  SortedConstraintMap::const_iterator it = curr->d_variablePosition;
  while (it != map.begin())
  {
    --it;
    if (prev != nullptr &&
        it->second.getConstraintOfType(prev->getType()) == prev)
    {
      return;
    }
    if (unatePropTo(curr, it->second, LowerBound)) return;
  }
}

void ConstraintDatabase::unatePropUpperBound(ConstraintP curr,
                                             ConstraintP prev)
{
  ++d_statistics.d_unatePropagateCalls;
  const SortedConstraintMap& map = variableMap(curr->getVariable());
  SortedConstraintMap::const_iterator it = curr->d_variablePosition;
  for (++it; it != map.end(); ++it)
  {
    if (prev != nullptr &&
        it->second.getConstraintOfType(prev->getType()) == prev)
    {
      return;
    }
    if (unatePropTo(curr, it->second, UpperBound)) return;
  }
}

void ConstraintDatabase::unatePropEquality(ConstraintP curr,
                                           ConstraintP prevLB,
                                           ConstraintP prevUB)
{
  ++d_statistics.d_unatePropagateCalls;
  const SortedConstraintMap& map = variableMap(curr->getVariable());
  SortedConstraintMap::const_iterator currPos = curr->d_variablePosition;
  SortedConstraintMap::const_iterator it = map.begin();
  if (prevLB != nullptr)
  {
    it = prevLB->d_variablePosition;
    if (it != currPos) ++it;
  }
  for (; it != currPos; ++it)
  {
    if (unatePropTo(curr, it->second, LowerBound)) return;
  }
  SortedConstraintMap::const_iterator limit = map.end();
  if (prevUB != nullptr)
  {
    limit = prevUB->d_variablePosition;
    if (limit == currPos) return;
  }
  it = currPos;
  for (++it; it != limit; ++it)
  {
    if (unatePropTo(curr, it->second, UpperBound)) return;
  }
}

}  // namespace quzo::internal::theory::arith::linear
