package quzo;

/** An option value that cannot be parsed or set. */
public class QUZOApiOptionException extends QUZOApiRecoverableException
{
  private static final long serialVersionUID = 1L;

  public QUZOApiOptionException(String message)
  {
    super(message);
  }
}
