/* Constant sequences: comparison, searches, word operations, printing. */
#include "expr/sequence.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "util/hash.h"

namespace quzo::internal
{

Sequence::Sequence(const TypeNode& elementType,
                   const std::vector<Node>& elements)
    : d_type(new TypeNode(elementType)), d_seq(elements)
{
}

Sequence::Sequence(const Sequence& other)
    : d_type(new TypeNode(*other.d_type)), d_seq(other.d_seq)
{
}

Sequence& Sequence::operator=(const Sequence& other)
{
  if (this != &other)
  {
    d_type.reset(new TypeNode(*other.d_type));
    d_seq = other.d_seq;
  }
  return *this;
}

Sequence::~Sequence() = default;

int Sequence::cmp(const Sequence& y) const
{
  if (*d_type != *y.d_type)
  {
    return d_type->getId() < y.d_type->getId() ? -1 : 1;
  }
  if (size() != y.size()) return size() < y.size() ? -1 : 1;
  for (size_t i = 0; i < size(); ++i)
  {
    if (d_seq[i] != y.d_seq[i])
    {
      return d_seq[i].getId() < y.d_seq[i].getId() ? -1 : 1;
    }
  }
  return 0;
}

bool Sequence::strncmp(const Sequence& y, size_t n) const
{
  size_t s = std::min(size(), y.size());
  if (n > s)
  {
    if (size() != y.size()) return false;
    n = size();
  }
  for (size_t k = 0; k < n; ++k)
  {
    if (d_seq[k] != y.d_seq[k]) return false;
  }
  return true;
}

bool Sequence::rstrncmp(const Sequence& y, size_t n) const
{
  size_t s = std::min(size(), y.size());
  if (n > s)
  {
    if (size() != y.size()) return false;
    n = size();
  }
  for (size_t k = 0; k < n; ++k)
  {
    if (d_seq[size() - 1 - k] != y.d_seq[y.size() - 1 - k]) return false;
  }
  return true;
}

bool Sequence::isRepeated() const
{
  for (size_t i = 1; i < size(); ++i)
  {
    if (d_seq[i] != d_seq[0]) return false;
  }
  return true;
}

size_t Sequence::find(const Sequence& y, size_t start) const
{
  if (size() < start + y.size()) return npos;
  if (y.empty()) return start;
  if (empty()) return npos;
  auto it = std::search(d_seq.begin() + start, d_seq.end(), y.d_seq.begin(),
                        y.d_seq.end());
  return it == d_seq.end() ? npos : static_cast<size_t>(it - d_seq.begin());
}

size_t Sequence::rfind(const Sequence& y, size_t start) const
{
  if (size() < start + y.size()) return npos;
  if (y.empty()) return start;
  if (empty()) return npos;
  auto it = std::search(d_seq.rbegin() + start, d_seq.rend(), y.d_seq.rbegin(),
                        y.d_seq.rend());
  return it == d_seq.rend() ? npos : static_cast<size_t>(it - d_seq.rbegin());
}

bool Sequence::hasPrefix(const Sequence& y) const
{
  if (y.size() > size()) return false;
  return std::equal(y.d_seq.begin(), y.d_seq.end(), d_seq.begin());
}

bool Sequence::hasSuffix(const Sequence& y) const
{
  if (y.size() > size()) return false;
  return std::equal(y.d_seq.begin(), y.d_seq.end(),
                    d_seq.begin() + (size() - y.size()));
}

size_t Sequence::overlap(const Sequence& y) const
{
  for (size_t n = std::min(size(), y.size()); n > 0; --n)
  {
    Sequence s = substr(size() - n, n);
    Sequence p(y.getType(),
               std::vector<Node>(y.d_seq.begin(), y.d_seq.begin() + n));
    if (s.cmp(p) == 0) return n;
  }
  return 0;
}

size_t Sequence::reverseOverlap(const Sequence& y) const
{
  for (size_t n = std::min(size(), y.size()); n > 0; --n)
  {
    Sequence p(getType(), std::vector<Node>(d_seq.begin(), d_seq.begin() + n));
    Sequence s = y.substr(y.size() - n, n);
    if (p.cmp(s) == 0) return n;
  }
  return 0;
}

Sequence Sequence::suffix(size_t i) const
{
  return Sequence(getType(), std::vector<Node>(d_seq.begin() + i, d_seq.end()));
}

Sequence Sequence::substr(size_t i, size_t j) const
{
  return Sequence(getType(),
                  std::vector<Node>(d_seq.begin() + i, d_seq.begin() + i + j));
}

Sequence Sequence::concat(const Sequence& other) const
{
  std::vector<Node> v = d_seq;
  v.insert(v.end(), other.d_seq.begin(), other.d_seq.end());
  return Sequence(getType(), v);
}

Sequence Sequence::update(size_t i, const Sequence& t) const
{
  if (i >= size()) return *this;
  std::vector<Node> v(d_seq.begin(), d_seq.begin() + i);
  size_t rem = size() - i;
  size_t m = t.size();
  if (m < rem)
  {
    v.insert(v.end(), t.d_seq.begin(), t.d_seq.end());
    v.insert(v.end(), d_seq.begin() + i + m, d_seq.end());
  }
  else
  {
    v.insert(v.end(), t.d_seq.begin(), t.d_seq.begin() + rem);
  }
  return Sequence(getType(), v);
}

Sequence Sequence::replace(const Sequence& s, const Sequence& t) const
{
  size_t p = find(s, 0);
  if (p == npos) return *this;
  std::vector<Node> v(d_seq.begin(), d_seq.begin() + p);
  v.insert(v.end(), t.d_seq.begin(), t.d_seq.end());
  v.insert(v.end(), d_seq.begin() + p + s.size(), d_seq.end());
  return Sequence(getType(), v);
}

size_t SequenceHashFunction::operator()(const Sequence& s) const
{
  uint64_t h = fnv1a::kOffsetBasis;
  for (const Node& n : s.getVec()) h = fnv1a::fnv1a_64(n.getId(), h);
  return h;
}

std::ostream& operator<<(std::ostream& out, const Sequence& s)
{
  std::stringstream ss;
  if (s.empty())
  {
    ss << "(as seq.empty ";
    s.getType().toStream(ss);
    ss << ")";
  }
  else
  {
    ss << "(seq.++";
    for (const Node& n : s.getVec()) ss << " " << n;
    ss << ")";
  }
  return out << ss.str();
}

}  // namespace quzo::internal
