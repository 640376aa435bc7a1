/* The pre-registration visitor and the helpers of both visitors. */
#include "theory/pre_register_visitor.h"

#include <sstream>

#include "smt/env.h"
#include "theory/theory_engine.h"

namespace quzo::internal::theory
{

PreRegisterVisitor::PreRegisterVisitor(Env& env, TheoryEngine* engine)
    : EnvObj(env), d_engine(engine), d_visited(env.getContext())
{
}

PreRegisterVisitor::~PreRegisterVisitor() = default;

bool PreRegisterVisitor::isHiddenBelow(TNode current, TNode parent)
{
  Kind k = parent.getKind();
  if (current == parent) return false;
  if (kind::isClosure(k) || k == kind::SEP_STAR || k == kind::SEP_WAND)
  {
    return true;
  }
  return k == kind::SEP_LABEL && current.getType().isBoolean();
}

bool PreRegisterVisitor::alreadyVisited(TNode current, TNode parent)
{
  if (isHiddenBelow(current, parent)) return true;
  auto it = d_visited.find(current);
  if (it == d_visited.end()) return false;
  return isAlreadyVisited(d_env, (*it).second, current, parent);
}

void PreRegisterVisitor::visit(TNode current, TNode parent)
{
  TheoryIdSet visited = d_visited[current];
  preRegister(d_env, d_engine, visited, current, parent, visited);
  d_visited[current] = visited;
}

std::string PreRegisterVisitor::toString() const
{
  std::stringstream ss;
  for (const auto& [term, theories] : d_visited)
  {
    ss << term << ": " << theorySetToString(theories) << std::endl;
  }
  return ss.str();
}

void PreRegisterVisitor::preRegister(Env& env, TheoryEngine* te,
                                     TheoryIdSet& visited, TNode current,
                                     TNode parent, TheoryIdSet preregistered)
{
  TheoryId currentTheory = env.theoryOf(current);
  preRegisterWithTheory(te, visited, currentTheory, current, parent,
                        preregistered);
  if (current == parent) return;
  TheoryId parentTheory = env.theoryOf(parent);
  preRegisterWithTheory(te, visited, parentTheory, current, parent,
                        preregistered);
  TypeNode type = current.getType();
  if (currentTheory != parentTheory || env.isFiniteType(type))
  {
    preRegisterWithTheory(te, visited, env.theoryOf(type), current, parent,
                          preregistered);
  }
}

void PreRegisterVisitor::preRegisterWithTheory(TheoryEngine* te,
                                               TheoryIdSet& visited,
                                               TheoryId id, TNode current,
                                               TNode parent,
                                               TheoryIdSet preregistered)
{
  (void)parent;
  if (theorySetContains(id, visited)) return;
  visited = theorySetInsert(id, visited);
  if (theorySetContains(id, preregistered)) return;
  te->theoryOf(id)->preRegisterTerm(current);
}

bool PreRegisterVisitor::isAlreadyVisited(Env& env, TheoryIdSet visited,
                                          TNode current, TNode parent)
{
  TheoryId currentTheory = env.theoryOf(current);
  if (!theorySetContains(currentTheory, visited)) return false;
  if (current == parent) return true;
  TheoryId parentTheory = env.theoryOf(parent);
  if (!theorySetContains(parentTheory, visited)) return false;
  TypeNode type = current.getType();
  if (currentTheory == parentTheory && !env.isFiniteType(type)) return true;
  return theorySetContains(env.theoryOf(type), visited);
}

}  // namespace quzo::internal::theory
