/*
 * Out-of-line members of the interface exceptions (anchors for their
 * virtual tables).
 */
#include "interface/quzo_exception.h"

#include <ostream>

namespace quzo
{

QUZOApiException::~QUZOApiException() = default;
QUZOApiRecoverableException::~QUZOApiRecoverableException() = default;
QUZOApiOptionException::~QUZOApiOptionException() = default;
QUZOApiUnsupportedException::~QUZOApiUnsupportedException() = default;

std::ostream& QUZOApiException::toStream(std::ostream& out) const
{
  return out << d_msg;
}

}  // namespace quzo
