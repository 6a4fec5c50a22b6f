// A stand-in: the applet that shows generated views.
package tarnwick32;

import java.applet.Applet;

public class KelApplet extends Applet
{
  public String fCGI;
  public String fEXE;
  public String fPackage;
  public String fClassName;
  public String fViewName;

  public String getAppletClassName() { return fPackage + "." + fClassName; }
  public void setAppletView(Class viewClass) { }
}
