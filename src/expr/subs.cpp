/* Substitutions: lookup, structural application and printing. */
#include "expr/subs.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>

#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "support/check.h"

namespace quzo::internal
{

namespace
{

/**
 * Replaces, in one simultaneous step, every occurrence in n of a term of
 * `from` by the term of `to` at the same index (the first occurrence in `from`
 * counts). Replacements are not visited again. The operator of a
 * parameterised kind is substituted like a child. Post-order over an explicit
 * stack, with a cache so that each distinct subterm is handled once.
 */
Node substitute(TNode n, const std::vector<Node>& from,
                const std::vector<Node>& to)
{
  std::unordered_map<TNode, Node> cache;
  std::vector<TNode> stack{n};
  while (!stack.empty())
  {
    TNode t = stack.back();
    if (cache.find(t) != cache.end())
    {
      stack.pop_back();
      continue;
    }
    auto it = std::find(from.begin(), from.end(), t);
    if (it != from.end())
    {
      cache.emplace(t, to[it - from.begin()]);
      stack.pop_back();
      continue;
    }
    if (t.getNumChildren() == 0)
    {
      cache.emplace(t, t);
      stack.pop_back();
      continue;
    }
    bool parameterized = t.getMetaKind() == kind::metakind::PARAMETERIZED;
    bool ready = true;
    if (parameterized)
    {
      TNode op = t.getOperator();
      if (cache.find(op) == cache.end())
      {
        stack.push_back(op);
        ready = false;
      }
    }
    for (TNode c : t)
    {
      if (cache.find(c) == cache.end())
      {
        stack.push_back(c);
        ready = false;
      }
    }
    if (!ready)
    {
      continue;
    }
    stack.pop_back();
    NodeBuilder nb(t.getNodeManager(), t.getKind());
    if (parameterized)
    {
      nb << cache[t.getOperator()];
    }
    for (TNode c : t)
    {
      nb << cache[c];
    }
    cache.emplace(t, nb.constructNode());
  }
  return cache[n];
}

}  // namespace

bool Subs::empty() const
{
  return d_variables.empty();
}

size_t Subs::size() const
{
  return d_variables.size();
}

bool Subs::contains(Node v) const
{
  return std::find(d_variables.begin(), d_variables.end(), v) !=
         d_variables.end();
}

Node Subs::getReplacement(Node v) const
{
  auto it = std::find(d_variables.begin(), d_variables.end(), v);
  if (it == d_variables.end())
  {
    return Node::null();
  }
  return d_replacements[it - d_variables.begin()];
}

std::optional<Node> Subs::findReplacement(Node v) const
{
  auto it = std::find(d_variables.begin(), d_variables.end(), v);
  if (it == d_variables.end())
  {
    return std::nullopt;
  }
  return d_replacements[it - d_variables.begin()];
}

Node Subs::getEquality(size_t i) const
{
  Assert(i < d_variables.size()) << "index out of range";
  return d_variables[i].eqNode(d_replacements[i]);
}

std::map<Node, Node> Subs::toMap() const
{
  std::map<Node, Node> m;
  for (size_t i = 0, n = d_variables.size(); i < n; ++i)
  {
    m[d_variables[i]] = d_replacements[i];
  }
  return m;
}

void Subs::add(Node v)
{
  Node s = v.getNodeManager()->mkDummySkolem("sk", v.getType());
  add(v, s);
}

void Subs::add(const std::vector<Node>& vs)
{
  for (const Node& v : vs)
  {
    add(v);
  }
}

void Subs::add(Node v, Node s)
{
  d_variables.push_back(v);
  d_replacements.push_back(s);
}

void Subs::add(const std::vector<Node>& vs, const std::vector<Node>& ss)
{
  Assert(vs.size() == ss.size()) << "lists of different lengths";
  for (size_t i = 0, n = vs.size(); i < n; ++i)
  {
    add(vs[i], ss[i]);
  }
}

void Subs::addEquality(Node eq)
{
  Assert(eq.getNumChildren() == 2) << "not an equality: " << eq;
  add(eq[0], eq[1]);
}

void Subs::append(Subs& s)
{
  // The count is taken first, so appending a substitution to itself doubles
  // it once.
  size_t n = s.size();
  for (size_t i = 0; i < n; ++i)
  {
    add(s.d_variables[i], s.d_replacements[i]);
  }
}

Node Subs::apply(Node n) const
{
  if (d_variables.empty())
  {
    return n;
  }
  return substitute(n, d_variables, d_replacements);
}

Node Subs::applyInverse(Node n) const
{
  if (d_variables.empty())
  {
    return n;
  }
  return substitute(n, d_replacements, d_variables);
}

void Subs::applyToReplacements(Subs& s) const
{
  if (d_variables.empty())
  {
    return;
  }
  for (size_t i = 0, n = s.d_replacements.size(); i < n; ++i)
  {
    s.d_replacements[i] = apply(s.d_replacements[i]);
  }
}

void Subs::applyInverseToReplacements(Subs& s) const
{
  if (d_variables.empty())
  {
    return;
  }
  for (size_t i = 0, n = s.d_replacements.size(); i < n; ++i)
  {
    s.d_replacements[i] = applyInverse(s.d_replacements[i]);
  }
}

void Subs::clear()
{
  d_variables.clear();
  d_replacements.clear();
}

std::string Subs::toString() const
{
  std::ostringstream out;
  out << "[";
  for (size_t i = 0, n = d_variables.size(); i < n; ++i)
  {
    if (i > 0)
    {
      out << " ";
    }
    out << d_variables[i] << " -> " << d_replacements[i];
  }
  out << "]";
  return out.str();
}

std::ostream& operator<<(std::ostream& out, const Subs& s)
{
  return out << s.toString();
}

}  // namespace quzo::internal
