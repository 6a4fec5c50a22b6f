// A stand-in: the connection to the application.
package tarnwick32;

import java.awt.Component;

public class KelPort
{
  public static final int kelInfo = 0;
  public static final int kelWarning = 1;
  public static final int kelError = 2;
  public static final int kelFailure = 3;

  public static void setErrorMessageLevel(int level) { }
  public static void println(int level, String text) { }
  public void errorMsg(String text, String detail) { }
  public void addCCTableRow(Component component) { }
}
