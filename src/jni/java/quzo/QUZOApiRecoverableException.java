package quzo;

/** An operation refused in the solver's current state or mode, or a name it does not know; the solver stays usable. */
public class QUZOApiRecoverableException extends QUZOApiException
{
  private static final long serialVersionUID = 1L;

  public QUZOApiRecoverableException(String message)
  {
    super(message);
  }
}
