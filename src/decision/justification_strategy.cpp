/* The justification strategy's walk over the Boolean structure. */
#include "decision/justification_strategy.h"

#include "expr/node_algorithm.h"
#include "expr/node_manager.h"
#include "prop/cnf_stream.h"
#include "prop/sat_solver.h"
#include "smt/env.h"

namespace quzo::internal::decision
{

using prop::SAT_VALUE_FALSE;
using prop::SAT_VALUE_TRUE;
using prop::SAT_VALUE_UNKNOWN;
using prop::SatValue;

JustificationStrategy::JustificationStrategy(Env& env,
                                             prop::CDCLTSatSolver* satSolver,
                                             prop::CnfStream* cnfStream)
    : DecisionEngine(env, satSolver, cnfStream),
      d_formulas(env.getUserContext(), env.getContext(),
                 env.getOptions().decision.jhRlvOrder),
      d_contextFormulas(env.getContext(), env.getContext(), false),
      d_valueCache(env.getContext(), satSolver, cnfStream),
      d_stack(env.getContext()),
      d_pendingDecision(env.getContext(), TNode::null()),
      d_stopOnly(env.getOptions().decision.decision ==
                 options::DecisionMode::STOPONLY),
      d_contextListMode(env.getOptions().decision.jhSkolem),
      d_stats(env.getStatisticsRegistry())
{
}

void JustificationStrategy::presolve()
{
  d_pendingDecision = TNode::null();
  d_statusFormula = Node::null();
  d_statusHadDecision = false;
  d_formulas.presolve();
  d_contextFormulas.presolve();
  d_stack.clear();
}

bool JustificationStrategy::canStopSearch()
{
  return !ensureCurrentFormula();
}

void JustificationStrategy::addFormulas(const std::vector<TNode>& formulas)
{
  enqueueFormulas(formulas, false);
}

void JustificationStrategy::addContextFormulas(
    const std::vector<TNode>& formulas)
{
  enqueueFormulas(formulas, true);
}

prop::SatLiteral JustificationStrategy::computeDecision(bool& stopSearch)
{
  if (ensureCurrentFormula())
  {
    return findDecision(stopSearch);
  }
  stopSearch = true;
  return prop::undefSatLiteral;
}

void JustificationStrategy::enqueueFormulas(const std::vector<TNode>& formulas,
                                            bool toContextList)
{
  AssertionList& target = toContextList ? d_contextFormulas : d_formulas;
  StatisticInt& maxSize =
      toContextList ? d_stats.d_maxSkolemDefsSize : d_stats.d_maxAssertionsSize;
  // The work list owns the negations built on the way.
  std::vector<Node> work(formulas.begin(), formulas.end());
  for (size_t i = 0; i < work.size(); ++i)
  {
    Node f = work[i];
    std::vector<Node> inserted;
    if (f.getKind() == kind::NOT && f[0].getKind() == kind::OR)
    {
      for (TNode c : f[0])
      {
        inserted.push_back(c.getKind() == kind::NOT ? Node(c[0]) : c.notNode());
      }
    }
    else if (f.getKind() == kind::AND)
    {
      inserted.assign(f.begin(), f.end());
    }
    else
    {
      TNode a = f.getKind() == kind::NOT ? TNode(f[0]) : TNode(f);
      if (!expr::isTheoryAtom(a))
      {
        target.add(f);
        maxSize.maxAssign(static_cast<int64_t>(target.size()));
      }
      continue;
    }
    work.insert(work.begin() + i + 1, inserted.begin(), inserted.end());
  }
}

bool JustificationStrategy::takeNextFormula(bool fromContextList)
{
  d_statusFormula = Node::null();
  AssertionList& list = fromContextList ? d_contextFormulas : d_formulas;
  TNode f;
  while (true)
  {
    f = list.next();
    if (f.isNull())
    {
      return false;
    }
    if (d_valueCache.lookup(f) == SAT_VALUE_UNKNOWN)
    {
      break;
    }
    if (!fromContextList)
    {
      ++d_stats.d_numStatusNoDecision;
      d_formulas.reportStatus(f, DecisionStatus::NO_DECISION);
    }
  }
  d_stack.reset(f);
  d_pendingDecision = TNode::null();
  if (!fromContextList)
  {
    d_statusFormula = f;
    d_statusHadDecision = false;
  }
  return true;
}

bool JustificationStrategy::ensureCurrentFormula()
{
  if (!d_stack.hasCurrentFormula())
  {
    bool contextFirst =
        d_contextListMode == options::JutificationSkolemMode::FIRST;
    return takeNextFormula(contextFirst) || takeNextFormula(!contextFirst);
  }
  if (d_stack.currentFormula() == d_statusFormula)
  {
    return true;
  }
  if (!d_statusFormula.isNull())
  {
    // The search backtracked to a point where another formula was current.
    ++d_stats.d_numStatusBacktrack;
    d_formulas.reportStatus(d_statusFormula, DecisionStatus::BACKTRACK);
    d_statusFormula = Node::null();
  }
  return true;
}

prop::SatLiteral JustificationStrategy::findDecision(bool& stopSearch)
{
  SatValue lastChildValue = SAT_VALUE_UNKNOWN;
  if (!d_pendingDecision.get().isNull())
  {
    lastChildValue = d_valueCache.lookup(d_pendingDecision.get());
    if (lastChildValue == SAT_VALUE_UNKNOWN)
    {
      // The decision handed out before did not take effect: start the
      // current formula again.
      TNode current = d_stack.currentFormula();
      d_stack.clear();
      d_stack.reset(current);
    }
  }
  d_pendingDecision = TNode::null();
  while (true)
  {
    if (JustifyInfo* ji = d_stack.top())
    {
      JustifyTarget next = nextChildToJustify(ji, lastChildValue);
      if (next.first.isNull())
      {
        d_stack.pop();
        continue;
      }
      TNode child = next.first;
      lastChildValue = d_valueCache.lookup(child);
      if (lastChildValue != SAT_VALUE_UNKNOWN)
      {
        // The frame receives the value on the next pass.
        continue;
      }
      bool negated = child.getKind() == kind::NOT;
      TNode atom = negated ? child[0] : child;
      if (expr::isTheoryAtom(atom))
      {
        prop::SatLiteral lit = d_cnfStream->getLiteral(atom);
        SatValue desired = negated ? invertValue(next.second) : next.second;
        d_pendingDecision = child;
        d_statusHadDecision = true;
        if (d_stopOnly)
        {
          return prop::undefSatLiteral;
        }
        return desired == SAT_VALUE_FALSE ? ~lit : lit;
      }
      d_stack.push(child, next.second);
      d_stats.d_maxStackSize.maxAssign(static_cast<int64_t>(d_stack.size()));
      continue;
    }
    // The current formula is justified.
    if (!d_statusFormula.isNull())
    {
      if (d_statusHadDecision)
      {
        ++d_stats.d_numStatusDecision;
        d_formulas.reportStatus(d_statusFormula, DecisionStatus::DECISION);
      }
      else
      {
        ++d_stats.d_numStatusNoDecision;
        d_formulas.reportStatus(d_statusFormula, DecisionStatus::NO_DECISION);
      }
    }
    d_stack.clear();
    ensureCurrentFormula();
    lastChildValue = SAT_VALUE_UNKNOWN;
    if (!d_stack.hasCurrentFormula())
    {
      stopSearch = true;
      return prop::undefSatLiteral;
    }
  }
}

JustifyTarget JustificationStrategy::nextChildToJustify(
    JustifyInfo* ji, SatValue& lastChildValue)
{
  auto [n, desired] = ji->getTarget();
  uint64_t i = ji->nextChildIndex();
  bool negated = n.getKind() == kind::NOT;
  TNode m = negated ? n[0] : n;
  SatValue d = negated ? invertValue(desired) : desired;
  SatValue v = lastChildValue;
  auto finish = [&](SatValue value)
  {
    // Finishing with an unknown value records nothing: a recorded unknown
    // would hide the formula's value for the rest of the level.
    if (value != SAT_VALUE_UNKNOWN)
    {
      d_valueCache.record(m, value);
    }
    lastChildValue = negated ? invertValue(value) : value;
    return JustifyTarget(TNode::null(), SAT_VALUE_UNKNOWN);
  };
  auto visit = [](TNode x, SatValue e) { return JustifyTarget(x, e); };
  size_t k = m.getNumChildren();
  switch (m.getKind())
  {
    case kind::AND:
    case kind::OR:
    {
      // The value that decides the connective: false for AND, true for OR.
      SatValue decisive =
          m.getKind() == kind::AND ? SAT_VALUE_FALSE : SAT_VALUE_TRUE;
      if (i == 0)
      {
        if (d == decisive)
        {
          for (TNode c : m)
          {
            if (d_valueCache.lookup(c) == decisive)
            {
              return finish(decisive);
            }
          }
        }
        return visit(m[0], d);
      }
      if (v == decisive)
      {
        return finish(decisive);
      }
      if (i >= k)
      {
        return finish(v);
      }
      return visit(m[i], d);
    }
    case kind::IMPLIES:
      if (i == 0)
      {
        if (d_valueCache.lookup(m[1]) == SAT_VALUE_TRUE)
        {
          return finish(SAT_VALUE_TRUE);
        }
        return visit(m[0], invertValue(d));
      }
      if (i == 1)
      {
        if (v == SAT_VALUE_FALSE)
        {
          return finish(SAT_VALUE_TRUE);
        }
        return visit(m[1], d);
      }
      return finish(v);
    case kind::XOR:
    case kind::EQUAL:
    {
      bool isEqual = m.getKind() == kind::EQUAL;
      bool alike = isEqual == (d == SAT_VALUE_TRUE);
      if (i == 0)
      {
        SatValue w = d_valueCache.lookup(m[1]);
        if (w == SAT_VALUE_UNKNOWN)
        {
          return visit(m[0], SAT_VALUE_TRUE);
        }
        return visit(m[0], alike ? w : invertValue(w));
      }
      if (i == 1)
      {
        return visit(m[1],
                     alike || v == SAT_VALUE_UNKNOWN ? v : invertValue(v));
      }
      SatValue w0 = d_valueCache.lookup(m[0]);
      bool same = w0 == v;
      return finish((isEqual ? same : !same) ? SAT_VALUE_TRUE
                                             : SAT_VALUE_FALSE);
    }
    case kind::ITE:
      if (i == 0)
      {
        SatValue wt = d_valueCache.lookup(m[1]);
        SatValue we = d_valueCache.lookup(m[2]);
        if (wt == we && wt != SAT_VALUE_UNKNOWN)
        {
          return finish(wt);
        }
        bool pFalse = wt == invertValue(d) || we == d;
        return visit(m[0], pFalse ? SAT_VALUE_FALSE : SAT_VALUE_TRUE);
      }
      if (i == 1)
      {
        if (v == SAT_VALUE_FALSE)
        {
          ji->nextChildIndex();
          return visit(m[2], d);
        }
        return visit(m[1], d);
      }
      return finish(v);
    default:
      // Atoms never get frames; a kind outside the walk finishes unvalued.
      return finish(SAT_VALUE_UNKNOWN);
  }
}

}  // namespace quzo::internal::decision
