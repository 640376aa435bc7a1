/*
 * The CNF stream's literal bookkeeping: creating literals under the literal
 * policy, the maps between nodes and literals, and clause emission.
 */
#include "prop/cnf_stream.h"

#include <sstream>

#include "expr/node_manager.h"
#include "expr/theory_id.h"
#include "smt/env.h"
#include "support/exception.h"
#include "util/resource_manager.h"
#include "util/statistics_registry.h"

namespace quzo::internal::prop
{

CnfStream::CnfStream(Env& env, SatSolver* satSolver, Registrar* registrar,
                     context::Context* context, CnfLiteralPolicy policy,
                     const std::string& name)
    : EnvObj(env),
      d_satSolver(satSolver),
      d_booleanVariableList(context),
      d_notifiedFormulas(context),
      d_literalOfNode(context),
      d_nodeOfLiteral(context),
      d_literalPolicy(policy),
      d_atomRegistrar(registrar),
      d_streamName(name),
      d_conversionTimer(statisticsRegistry().registerTimer(
          name + "::CnfStream::cnfConversionTime", true)),
      d_atomCount(statisticsRegistry().registerInt(
          name + "::CnfStream::numAtoms", true))
{
}

CnfStream::~CnfStream() {}

bool CnfStream::hasLiteral(TNode n) const
{
  return d_literalOfNode.contains(n);
}

SatLiteral CnfStream::getLiteral(TNode n) const
{
  auto it = d_literalOfNode.find(n);
  Assert(it != d_literalOfNode.end()) << "no literal for " << n;
  return it->second;
}

bool CnfStream::findLiteral(TNode n, SatLiteral& l) const
{
  auto it = d_literalOfNode.find(n);
  if (it == d_literalOfNode.end()) return false;
  l = it->second;
  return true;
}

TNode CnfStream::getNode(SatLiteral l) const
{
  auto it = d_nodeOfLiteral.find(l);
  Assert(it != d_nodeOfLiteral.end()) << "no node for literal " << l;
  return it->second;
}

void CnfStream::collectBooleanVariables(std::vector<TNode>& out) const
{
  out.insert(out.end(), d_booleanVariableList.begin(),
             d_booleanVariableList.end());
}

bool CnfStream::isNotifiedFormula(TNode n) const
{
  return d_notifiedFormulas.contains(n);
}

void CnfStream::mapLiteral(SatLiteral l, TNode n, TNode negation)
{
  // Entries come in pairs, so a present l has its ~l as well.
  if (d_nodeOfLiteral.insert(l, n))
  {
    d_nodeOfLiteral.insert(~l,
                           negation.isNull() ? n.notNode() : Node(negation));
  }
}

SatLiteral CnfStream::createLiteral(TNode node, bool theoryAtom,
                                    bool preRegister, bool canEliminate)
{
  bool notified = theoryAtom;
  if (!theoryAtom && d_literalPolicy == NOTIFY_ALL)
  {
    d_notifiedFormulas.insert(node);
    theoryAtom = true;
    notified = true;
  }
  SatLiteral l;
  // The negation, when this call made it.
  Node negation;
  auto it = d_literalOfNode.find(node);
  if (it != d_literalOfNode.end())
  {
    l = it->second;
  }
  else
  {
    if (node.getKind() == kind::CONST_BOOLEAN)
    {
      l = SatLiteral(node.getConst<bool>() ? d_satSolver->trueVar()
                                           : d_satSolver->falseVar());
    }
    else
    {
      l = SatLiteral(d_satSolver->newVar(notified, canEliminate));
      ++d_atomCount;
    }
    negation = node.notNode();
    d_literalOfNode.insert(node, l);
    d_literalOfNode.insert(negation, ~l);
  }
  if (theoryAtom || d_literalPolicy == NOTIFY_VARIABLES ||
      d_literalPolicy == MAP_ALL)
  {
    mapLiteral(l, node, negation);
  }
  if (preRegister)
  {
    // The registrar may convert further formulas through this stream; the
    // clauses of the conversion it interrupted keep their own flag.
    bool removable = d_clausesRemovable;
    d_atomRegistrar->preRegisterNode(node);
    d_clausesRemovable = removable;
  }
  return l;
}

SatLiteral CnfStream::registerAtom(TNode node)
{
  if (node.isVar() && !d_env.isBoolTermSkolem(node))
  {
    d_booleanVariableList.push_back(node);
    return createLiteral(node, d_literalPolicy == NOTIFY_VARIABLES, false,
                         true);
  }
  // Theory atoms and Boolean term skolems, which the theories must see.
  return createLiteral(node, true, true, false);
}

void CnfStream::ensureLiteral(TNode n)
{
  if (!hasLiteral(n) && !n.getType().isBoolean())
  {
    std::ostringstream msg;
    msg << "ProofCnfStream::ensureLiteral() requires a node of Boolean type.\n"
        << "got node: " << n << "\nits type: " << n.getType() << "\n";
    throw AssertArgumentException(
        "hasLiteral(n) || n.getType().isBoolean()", "n",
        "void quzo::internal::prop::CnfStream::ensureLiteral("
        "quzo::internal::TNode)",
        "prop/cnf_stream.cpp", __LINE__, msg.str());
  }
  ScopedStatisticTimer timer(d_conversionTimer, true);
  if (hasLiteral(n))
  {
    ensureLiteralMapping(n);
    return;
  }
  TNode node = n.getKind() == kind::NOT ? n[0] : n;
  if (d_env.theoryOf(node) == theory::THEORY_BOOL && !node.isVar())
  {
    // A Boolean connective: define it; its clauses are permanent.
    d_clausesRemovable = false;
    SatLiteral l = encodeFormula(node, false);
    mapLiteral(l, node);
  }
  else
  {
    registerAtom(node);
  }
}

void CnfStream::ensureLiteralMapping(TNode n)
{
  SatLiteral l = getLiteral(n);
  if (!d_nodeOfLiteral.contains(l))
  {
    mapLiteral(l, n);
  }
}

bool CnfStream::emitClause(SatClause& clause)
{
  return d_satSolver->addClause(clause, d_clausesRemovable) !=
         CLAUSE_ID_DROPPED;
}

bool CnfStream::emitClause(SatLiteral a)
{
  SatClause clause{a};
  return emitClause(clause);
}

bool CnfStream::emitClause(SatLiteral a, SatLiteral b)
{
  SatClause clause{a, b};
  return emitClause(clause);
}

bool CnfStream::emitClause(SatLiteral a, SatLiteral b, SatLiteral c)
{
  SatClause clause{a, b, c};
  return emitClause(clause);
}

}  // namespace quzo::internal::prop
