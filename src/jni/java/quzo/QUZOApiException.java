package quzo;

/** A failed argument check, a call that is not allowed, or a failure inside the solver. */
public class QUZOApiException extends RuntimeException
{
  private static final long serialVersionUID = 1L;

  public QUZOApiException(String message)
  {
    super(message);
  }
}
