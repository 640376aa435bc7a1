/* Buffers of proof steps. */
#include "proof/proof_step_buffer.h"

#include <ostream>

#include "expr/node_manager.h"
#include "proof/cdproof.h"
#include "proof/proof_checker.h"
#include "proof/trust_id.h"

namespace quzo::internal
{

ProofStep::ProofStep(ProofRule r, const std::vector<Node>& children,
                     const std::vector<Node>& args)
    : d_rule(r), d_children(children), d_args(args)
{
}

std::ostream& operator<<(std::ostream& out, const ProofStep& step)
{
  out << "(step " << step.d_rule;
  for (const Node& c : step.d_children)
  {
    out << " " << c;
  }
  if (!step.d_args.empty())
  {
    out << " :args";
    for (const Node& a : step.d_args)
    {
      out << " " << a;
    }
  }
  out << ")";
  return out;
}

ProofStepBuffer::ProofStepBuffer(ProofChecker* pc, bool ensureUnique,
                                 bool autoSym)
    : d_autoSym(autoSym), d_checker(pc), d_ensureUnique(ensureUnique)
{
}

bool ProofStepBuffer::addStep(ProofRule id, const std::vector<Node>& children,
                              const std::vector<Node>& args, Node expected)
{
  if (d_ensureUnique)
  {
    if (d_allSteps.find(expected) != d_allSteps.end())
    {
      return false;
    }
    d_allSteps.insert(expected);
    if (d_autoSym)
    {
      Node sym = CDProof::getSymmFact(expected);
      if (!sym.isNull())
      {
        d_allSteps.insert(sym);
      }
    }
  }
  d_steps.emplace_back(expected, ProofStep(id, children, args));
  return true;
}

Node ProofStepBuffer::tryStep(ProofRule id, const std::vector<Node>& children,
                              const std::vector<Node>& args, Node expected)
{
  bool added;
  return tryStep(added, id, children, args, expected);
}

Node ProofStepBuffer::tryStep(bool& added, ProofRule id,
                              const std::vector<Node>& children,
                              const std::vector<Node>& args, Node expected)
{
  added = false;
  if (d_checker == nullptr)
  {
    return Node::null();
  }
  Node res = d_checker->check(id, children, args, expected);
  if (!res.isNull())
  {
    added = addStep(id, children, args, res);
  }
  return res;
}

bool ProofStepBuffer::addTrustedStep(TrustId id,
                                     const std::vector<Node>& children,
                                     const std::vector<Node>& args,
                                     Node conclusion)
{
  std::vector<Node> targs{mkTrustId(conclusion.getNodeManager(), id),
                          conclusion};
  targs.insert(targs.end(), args.begin(), args.end());
  return addStep(ProofRule::TRUST, children, targs, conclusion);
}

void ProofStepBuffer::addSteps(ProofStepBuffer& other)
{
  // Copied first: other may be this buffer.
  std::vector<std::pair<Node, ProofStep>> steps = other.getSteps();
  for (const std::pair<Node, ProofStep>& s : steps)
  {
    addStep(s.second.d_rule, s.second.d_children, s.second.d_args, s.first);
  }
}

void ProofStepBuffer::popStep()
{
  if (d_steps.empty())
  {
    return;
  }
  if (d_ensureUnique)
  {
    d_allSteps.erase(d_steps.back().first);
  }
  d_steps.pop_back();
}

void ProofStepBuffer::clear()
{
  d_steps.clear();
  d_allSteps.clear();
}

}  // namespace quzo::internal
