/* Datatype selectors: names, types and printing. */
#include "expr/dtype_selector.h"

#include <functional>
#include <ostream>

#include "expr/node_manager.h"

namespace quzo::internal
{

DTypeSelector::DTypeSelector(const std::string& name, const Node& selector,
                             const Node& updater)
    : d_name(name), d_selector(selector), d_updater(updater), d_resolved(false)
{
}

std::string DTypeSelector::getName() const
{
  size_t nul = d_name.find('\0');
  return nul == std::string::npos ? d_name : d_name.substr(0, nul);
}

TypeNode DTypeSelector::getType() const
{
  return d_selector.getType();
}

TypeNode DTypeSelector::getRangeType() const
{
  return getType().getRangeType();
}

void DTypeSelector::toStream(std::ostream& out) const
{
  out << getName() << ": ";
  if (d_resolved)
  {
    TypeNode t;
    if (!d_selector.getType().isNull()) t = d_selector.getType().getRangeType();
    t.toStream(out);
  }
  else if (d_selector.isNull())
  {
    size_t nul = d_name.find('\0');
    std::string typeName =
        nul == std::string::npos ? d_name : d_name.substr(nul + 1);
    out << (typeName.empty() ? "[self]" : typeName);
  }
  else
  {
    out << "unresolved";
  }
}

std::ostream& operator<<(std::ostream& out, const DTypeSelector& s)
{
  s.toStream(out);
  return out;
}

}  // namespace quzo::internal

size_t std::hash<quzo::internal::DTypeSelector>::operator()(
    const quzo::internal::DTypeSelector& s) const
{
  return std::hash<std::string>()(s.getName());
}
