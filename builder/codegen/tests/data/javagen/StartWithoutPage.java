// Starts the generated applet as a program does, outside any page: every
// parameter is missing.
import java.applet.AppletContext;
import java.applet.AppletStub;
import java.net.URL;

public class StartWithoutPage {
  public static void main(String[] args) {
    acme.app.ShopApplet applet = new acme.app.ShopApplet();
    applet.setStub(new AppletStub() {
      public boolean isActive() { return true; }
      public URL getDocumentBase() { return null; }
      public URL getCodeBase() { return null; }
      public String getParameter(String name) { return null; }
      public AppletContext getAppletContext() { return null; }
      public void appletResize(int width, int height) { }
    });
    applet.init();
    System.out.println("started " + applet.fPackage + " " + applet.fCGI + " " + applet.fEXE);
  }
}
