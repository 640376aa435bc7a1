/* The representative values of a model, per type. */
#include "theory/rep_set.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "options/io_utils.h"
#include "support/check.h"
#include "theory/type_enumerator.h"

namespace quzo::internal::theory
{

void RepSet::clear()
{
  d_typeReps.clear();
  d_typeComplete.clear();
  d_repIndex.clear();
  d_repTerms.clear();
}

bool RepSet::hasType(const TypeNode& t) const
{
  return d_typeReps.find(t) != d_typeReps.end();
}

bool RepSet::hasRep(const TypeNode& t, const Node& v) const
{
  auto it = d_typeReps.find(t);
  if (it == d_typeReps.end()) return false;
  return std::find(it->second.begin(), it->second.end(), v) != it->second.end();
}

size_t RepSet::getNumReps(const TypeNode& t) const
{
  auto it = d_typeReps.find(t);
  return it == d_typeReps.end() ? 0 : it->second.size();
}

Node RepSet::getRep(const TypeNode& t, size_t i) const
{
  auto it = d_typeReps.find(t);
  Assert(it != d_typeReps.end() && i < it->second.size())
      << "representative index out of range";
  return it->second[i];
}

const std::vector<Node>* RepSet::findReps(const TypeNode& t) const
{
  auto it = d_typeReps.find(t);
  return it == d_typeReps.end() ? nullptr : &it->second;
}

int32_t RepSet::getRepIndex(const Node& v) const
{
  auto it = d_repIndex.find(v);
  return it == d_repIndex.end() ? -1 : it->second;
}

Node RepSet::getTermForRep(const Node& v) const
{
  auto it = d_repTerms.find(v);
  return it == d_repTerms.end() ? Node::null() : it->second;
}

void RepSet::setTermForRep(const Node& v, const Node& term)
{
  d_repTerms[v] = term;
}

Node RepSet::getFirstRepNotIn(const TypeNode& t,
                              const std::vector<Node>& excluded) const
{
  auto it = d_typeReps.find(t);
  if (it == d_typeReps.end()) return Node::null();
  for (const Node& r : it->second)
  {
    if (std::find(excluded.begin(), excluded.end(), r) == excluded.end())
    {
      return r;
    }
  }
  return Node::null();
}

bool RepSet::containsConstantArray(const Node& v)
{
  /* Children are pushed in reverse so that they are tested first to last,
   * as a depth-first search would. */
  std::vector<TNode> visited;
  std::vector<TNode> stack{v};
  while (!stack.empty())
  {
    TNode cur = stack.back();
    stack.pop_back();
    if (std::find(visited.begin(), visited.end(), cur) != visited.end())
    {
      continue;
    }
    visited.push_back(cur);
    if (cur.getKind() == kind::STORE_ALL) return true;
    for (uint32_t i = cur.getNumChildren(); i > 0; --i)
    {
      stack.push_back(cur[i - 1]);
    }
  }
  return false;
}

void RepSet::add(const TypeNode& t, const Node& v)
{
  if (t.isArray() && containsConstantArray(v)) return;
  std::vector<Node>& reps = d_typeReps[t];
  d_repIndex[v] = static_cast<int32_t>(reps.size());
  reps.push_back(v);
}

bool RepSet::complete(const TypeNode& t)
{
  auto itc = d_typeComplete.find(t);
  if (itc != d_typeComplete.end()) return itc->second;
  std::vector<Node>& reps = d_typeReps[t];
  for (const Node& r : reps)
  {
    d_repIndex.erase(r);
  }
  reps.clear();
  d_typeComplete[t] = true;
  std::unique_ptr<TypeEnumeratorInterface> te(
      TypeEnumerator::mkTypeEnumerator(t, nullptr));
  while (!te->isFinished())
  {
    Node v = **te;
    if (!hasRep(t, v)) add(t, v);
    ++*te;
  }
  return true;
}

void RepSet::toStream(std::ostream& out) const
{
  for (const auto& [t, reps] : d_typeReps)
  {
    if (t.isFunction()) continue;
    out << "(";
    {
      options::ioutils::Scope scope(out);
      options::ioutils::applyDagThresh(out, 0);
      out << t;
    }
    out << " " << reps.size() << " (";
    for (size_t i = 0; i < reps.size(); ++i)
    {
      if (i > 0) out << " ";
      out << reps[i];
    }
    out << "))" << std::endl;
  }
}

}  // namespace quzo::internal::theory
