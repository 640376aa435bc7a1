/* The shared-terms visitor. */
#include "theory/shared_terms_visitor.h"

#include <map>
#include <sstream>

#include "smt/env.h"
#include "theory/pre_register_visitor.h"
#include "theory/shared_terms_database.h"

namespace quzo::internal::theory
{

SharedTermsVisitor::SharedTermsVisitor(Env& env, TheoryEngine* te,
                                       SharedTermsDatabase& sharedTerms)
    : EnvObj(env),
      d_engine(te),
      d_sharedTerms(sharedTerms),
      d_preregistered(env.getContext())
{
}

SharedTermsVisitor::~SharedTermsVisitor() = default;

void SharedTermsVisitor::start(TNode atom)
{
  d_visited.clear();
  d_atom = atom;
}

void SharedTermsVisitor::done(TNode)
{
  clear();
}

void SharedTermsVisitor::clear()
{
  d_atom = Node::null();
  d_visited.clear();
}

bool SharedTermsVisitor::alreadyVisited(TNode current, TNode parent)
{
  if (PreRegisterVisitor::isHiddenBelow(current, parent)) return true;
  auto it = d_visited.find(current);
  if (it == d_visited.end()) return false;
  return PreRegisterVisitor::isAlreadyVisited(d_env, it->second, current,
                                              parent);
}

void SharedTermsVisitor::visit(TNode current, TNode parent)
{
  TheoryIdSet visited = 0;
  auto it = d_visited.find(current);
  if (it != d_visited.end()) visited = it->second;
  TheoryIdSet prereg = d_preregistered[current];
  PreRegisterVisitor::preRegister(d_env, d_engine, visited, current, parent,
                                  prereg);
  d_visited[current] = visited;
  d_preregistered[current] = theorySetUnion(prereg, visited);
  // A theory other than the term's own was asked about it: it is shared.
  TheoryIdSet others = theorySetRemove(d_env.theoryOf(current), visited);
  if (others != 0) d_sharedTerms.addSharedTerm(d_atom, current, visited);
}

std::string SharedTermsVisitor::toString() const
{
  // The per-walk map is unordered: list it by node id.
  std::map<TNode, TheoryIdSet> ordered(d_visited.begin(), d_visited.end());
  std::stringstream ss;
  for (const auto& [term, theories] : ordered)
  {
    ss << term << ": " << theorySetToString(theories) << std::endl;
  }
  return ss.str();
}

}  // namespace quzo::internal::theory
