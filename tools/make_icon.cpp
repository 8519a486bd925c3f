// Draws the program's icon, a small tile map (sky, a brick row, a sun, grass) on a dark
// rounded square with the editor's cell frame around one tile, as an SVG and as PNG files of
// the sizes asked for. One description of the shapes serves both.
//
// Usage: make_icon FOLDER SIZE...   (writes FOLDER/quillet.svg and FOLDER/quillet-SIZE.png)
#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// All measures in units of a 64 x 64 canvas.
constexpr double kCanvas = 64;

struct Box {
  double x, y, w, h, radius;
  bool contains(double px, double py) const {
    if (px < x || py < y || px >= x + w || py >= y + h) return false;
    // Outside a corner's circle near that corner.
    const double cx = std::clamp(px, x + radius, x + w - radius);
    const double cy = std::clamp(py, y + radius, y + h - radius);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
  }
};

struct Shape {
  Box box;
  QColor colour;
  double stroke = 0;  // 0 fills, else a frame of this width inside the box
  bool contains(double px, double py) const {
    if (!box.contains(px, py)) return false;
    if (stroke == 0) return true;
    const Box inner{box.x + stroke, box.y + stroke, box.w - 2 * stroke, box.h - 2 * stroke,
                    std::max(0.0, box.radius - stroke)};
    return !inner.contains(px, py);
  }
};

std::vector<Shape> iconShapes() {
  const QColor sky(0x5f, 0xa8, 0xe8), brick(0xc8, 0x55, 0x3d), sun(0xf4, 0xc5, 0x42),
      grass(0x58, 0xa8, 0x4a);
  const QColor tiles[4][4] = {{sky, sky, sky, sun},
                              {sky, brick, brick, sky},
                              {sky, sky, sky, sky},
                              {grass, grass, grass, grass}};
  std::vector<Shape> shapes;
  shapes.push_back({{2, 2, 60, 60, 9}, QColor(0x23, 0x28, 0x3a)});
  constexpr double kOrigin = 7, kTile = 11, kGap = 2;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      shapes.push_back(
          {{kOrigin + c * (kTile + kGap), kOrigin + r * (kTile + kGap), kTile, kTile, 1.5},
           tiles[r][c]});
    }
  }
  // The cell frame around the brick at row 1, column 2.
  shapes.push_back({{kOrigin + 2 * (kTile + kGap) - 1.5, kOrigin + (kTile + kGap) - 1.5, kTile + 3,
                     kTile + 3, 2.5},
                    Qt::white,
                    1.5});
  return shapes;
}

std::string svgColour(const QColor& c) {
  return c.name().toStdString();
}

bool writeSvg(const std::string& path, const std::vector<Shape>& shapes) {
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
         "viewBox=\"0 0 64 64\">\n";
  for (const Shape& s : shapes) {
    const Box& b = s.box;
    if (s.stroke == 0) {
      out << "  <rect x=\"" << b.x << "\" y=\"" << b.y << "\" width=\"" << b.w << "\" height=\""
          << b.h << "\" rx=\"" << b.radius << "\" fill=\"" << svgColour(s.colour) << "\"/>\n";
    } else {
      // SVG strokes are centred on the outline: half the width inside the box.
      const double h = s.stroke / 2;
      out << "  <rect x=\"" << b.x + h << "\" y=\"" << b.y + h << "\" width=\"" << b.w - s.stroke
          << "\" height=\"" << b.h - s.stroke << "\" rx=\"" << b.radius - h
          << "\" fill=\"none\" stroke=\"" << svgColour(s.colour) << "\" stroke-width=\"" << s.stroke
          << "\"/>\n";
    }
  }
  out << "</svg>\n";
  return static_cast<bool>(out);
}

// Each pixel the average of 4 x 4 samples, later shapes over earlier ones.
QImage drawPng(int size, const std::vector<Shape>& shapes) {
  QImage image(size, size, QImage::Format_ARGB32);
  constexpr int kSamples = 4;
  const double unit = kCanvas / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = (x + (sx + 0.5) / kSamples) * unit;
          const double py = (y + (sy + 0.5) / kSamples) * unit;
          for (auto s = shapes.rbegin(); s != shapes.rend(); ++s) {
            if (!s->contains(px, py)) continue;
            r += s->colour.red();
            g += s->colour.green();
            b += s->colour.blue();
            a += 255;
            break;
          }
        }
      }
      const double covered = a / 255;
      const int n = kSamples * kSamples;
      image.setPixel(x, y,
                     covered == 0 ? qRgba(0, 0, 0, 0)
                                  : qRgba(static_cast<int>(std::lround(r / covered)),
                                          static_cast<int>(std::lround(g / covered)),
                                          static_cast<int>(std::lround(b / covered)),
                                          static_cast<int>(std::lround(a / n))));
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icon FOLDER SIZE...\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::vector<Shape> shapes = iconShapes();
  if (!writeSvg(folder + "/quillet.svg", shapes)) {
    std::fprintf(stderr, "make_icon: could not write %s/quillet.svg\n", folder.c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const std::string path = folder + "/quillet-" + std::to_string(size) + ".png";
    if (size <= 0 || size > 1024 || !drawPng(size, shapes).save(QString::fromStdString(path))) {
      std::fprintf(stderr, "make_icon: could not write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
