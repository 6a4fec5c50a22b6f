// A stand-in: the connection to the application.
package tarnwick32;

import java.awt.Component;

public class KelPort
{
  public void errorMsg(String text, String detail) { }
  public void addCCTableRow(Component component) { }
}
