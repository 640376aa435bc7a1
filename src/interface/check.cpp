/*
 * The message streams of the interface checks and the translation of
 * internal exceptions into interface exceptions.
 */
#include "interface/check.h"

#include <exception>
#include <new>
#include <stdexcept>

#include "expr/node_manager.h"
#include "interface/quzo_term_manager.h"
#include "options/option_exception.h"
#include "support/exception.h"

namespace quzo
{

template <class E>
ApiMessageStreamBase<E>::~ApiMessageStreamBase() noexcept(false)
{
  /* A check that fails while another exception unwinds reports nothing: the
   * propagating exception wins. */
  if (std::uncaught_exceptions() == 0)
  {
    throw E(d_stream.str());
  }
}

template class ApiMessageStreamBase<QUZOApiException>;
template class ApiMessageStreamBase<QUZOApiRecoverableException>;
template class ApiMessageStreamBase<QUZOApiUnsupportedException>;

namespace internal
{

void translateCurrentException()
{
  /* The order matters: OptionException and RecoverableModalException are
   * both internal Exceptions, and the interface exceptions are standard
   * exceptions. */
  try
  {
    throw;
  }
  catch (const QUZOApiException&)
  {
    throw;
  }
  catch (const OptionException& e)
  {
    throw QUZOApiOptionException(e.getMessage());
  }
  catch (const RecoverableModalException& e)
  {
    throw QUZOApiRecoverableException(e.getMessage());
  }
  catch (const Exception& e)
  {
    throw QUZOApiException(e.getMessage());
  }
  catch (const std::invalid_argument& e)
  {
    throw QUZOApiException(e.what());
  }
  catch (const std::bad_alloc&)
  {
    throw QUZOApiException("out of memory");
  }
  catch (const std::exception& e)
  {
    throw QUZOApiException(e.what());
  }
}

NodeManager* nodeManagerOf(const TermManager* tm)
{
  return tm == nullptr ? nullptr : tm->getNodeManager();
}

bool onCallingThread(const TermManager* tm)
{
  return tm == nullptr ||
         tm->getNodeManager() == NodeManager::currentNodeManager();
}

}  // namespace internal
}  // namespace quzo
