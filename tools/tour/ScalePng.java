import java.awt.Graphics2D;
import java.awt.Image;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;

import javax.imageio.ImageIO;

/**
 * Scales a PNG down to a width (the height keeps the proportions), averaging the pixels each
 * target pixel covers:  java tools/tour/ScalePng.java IN.png OUT.png WIDTH
 */
public final class ScalePng {
    private ScalePng() {}

    public static void main(String[] args) throws IOException {
        if (args.length != 3) {
            System.err.println("usage: java ScalePng.java IN.png OUT.png WIDTH");
            System.exit(2);
        }
        final BufferedImage in = ImageIO.read(new File(args[0]));
        if (in == null) {
            System.err.println("ScalePng: " + args[0] + " is no image");
            System.exit(1);
        }
        final int width = Integer.parseInt(args[2]);
        final int height = Math.max(1, Math.round((float) in.getHeight() * width / in.getWidth()));
        final Image scaled = in.getScaledInstance(width, height, Image.SCALE_AREA_AVERAGING);
        final BufferedImage out = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        final Graphics2D g = out.createGraphics();
        g.drawImage(scaled, 0, 0, null);
        g.dispose();
        if (!ImageIO.write(out, "png", new File(args[1]))) {
            System.err.println("ScalePng: no PNG writer");
            System.exit(1);
        }
    }
}
