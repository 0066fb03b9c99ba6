// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "assets/drawing.h"

namespace draw {
namespace {

// The motor is drawn in grey levels at four times the size, reduced as a camera would blur it,
// given a little grain and then toned: one colour per grey level keeps it within 256 colours.
constexpr int size = 44, oversample = 4, canvas = size * oversample;

struct Vec {
  double x, y, z;
};
constexpr Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec operator*(double k, Vec a) {
  return {k * a.x, k * a.y, k * a.z};
}
constexpr double dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec unit(Vec a) {
  return (1 / std::sqrt(dot(a, a))) * a;
}

// The camera looks from above and from the left of the shaft: the shaft (+z) points to the
// lower left, and the front, the top (+y) and the right side (+x) face the camera.
constexpr double yaw = -36 * std::numbers::pi / 180, pitch = 24 * std::numbers::pi / 180;
constexpr double scale = 10.5 * oversample;  // canvas pixels per motor unit
constexpr double centreX = 25.5 * oversample, centreY = 20 * oversample;

// The motor in camera space: x right, y up, z towards the camera.
Vec toCamera(Vec p) {
  const double x = p.x * std::cos(yaw) + p.z * std::sin(yaw);
  const double z = -p.x * std::sin(yaw) + p.z * std::cos(yaw);
  return {x, p.y * std::cos(pitch) - z * std::sin(pitch),
          p.y * std::sin(pitch) + z * std::cos(pitch)};
}
QPointF project(Vec p) {
  const Vec c = toCamera(p);
  return {centreX + scale * c.x, centreY - scale * c.y};
}

// Light from the upper left, in front of the motor.
const Vec light = unit({-0.6, 0.45, 0.65});

int shade(Vec normal, double albedo, double shine = 0) {
  const Vec n = unit(toCamera(normal));
  const double diffuse = std::max(0.0, dot(n, light));
  const Vec half = unit(light + Vec{0, 0, 1});
  const double specular = std::pow(std::max(0.0, dot(n, half)), 12) * shine;
  return std::clamp(static_cast<int>(255 * (albedo * (0.25 + 0.75 * diffuse) + specular)), 0, 255);
}
QColor grey(int level) {
  return QColor(level, level, level);
}

// Square body with chamfered corners, 2 units across, in three parts along the shaft: the two
// end caps are lighter than the laminated stack between them, and the narrow gaps are dark.
constexpr double chamfer = 0.28;
constexpr std::array<std::array<double, 2>, 8> section{{{1 - chamfer, 1},
                                                        {1, 1 - chamfer},
                                                        {1, -(1 - chamfer)},
                                                        {1 - chamfer, -1},
                                                        {-(1 - chamfer), -1},
                                                        {-1, -(1 - chamfer)},
                                                        {-1, 1 - chamfer},
                                                        {-(1 - chamfer), 1}}};
struct Part {
  double back, front, albedo;
};
constexpr std::array<Part, 4> parts{
    {{-0.9, 0.9, 0.12}, {-0.9, -0.55, 0.46}, {-0.52, 0.52, 0.34}, {0.55, 0.9, 0.46}}};
constexpr double front = 0.9;

void drawBody(QPainter& p) {
  for (const Part& part : parts) {
    for (size_t i = 0; i < section.size(); ++i) {
      const auto& a = section[i];
      const auto& b = section[(i + 1) % section.size()];
      const Vec normal{a[1] - b[1], b[0] - a[0], 0};
      if (toCamera(normal).z <= 0) continue;
      const QPointF corners[] = {project({a[0], a[1], part.back}), project({b[0], b[1], part.back}),
                                 project({b[0], b[1], part.front}),
                                 project({a[0], a[1], part.front})};
      const int level = shade(normal, part.albedo, 0.08);
      QLinearGradient gradient(corners[0], corners[3]);
      gradient.setColorAt(0, grey(level * 85 / 100));
      gradient.setColorAt(1, grey(std::min(255, level * 110 / 100)));
      p.setPen(Qt::NoPen);
      p.setBrush(gradient);
      p.drawPolygon(corners, 4);
    }
  }
  QPolygonF face;
  for (const auto& c : section) face << project({c[0], c[1], front});
  const int level = shade({0, 0, 1}, 0.42, 0.1);
  QLinearGradient gradient(face[0], face[4]);
  gradient.setColorAt(0, grey(std::min(255, level * 112 / 100)));
  gradient.setColorAt(1, grey(level * 88 / 100));
  p.setBrush(gradient);
  p.drawPolygon(face);
}

// Maps the plane z = depth of the motor, in motor units, onto the canvas.
QTransform facePlane(double depth) {
  const QPointF origin = project({0, 0, depth});
  const QPointF ex = project({1, 0, depth}) - origin, ey = project({0, 1, depth}) - origin;
  return QTransform(ex.x(), ex.y(), ey.x(), ey.y(), origin.x(), origin.y());
}

// The centring boss in the middle of the face, with four mounting holes at the corners.
constexpr double bossRadius = 0.48, bossHeight = 0.1;

void drawFace(QPainter& p) {
  p.save();
  p.setTransform(facePlane(front));
  p.setPen(Qt::NoPen);
  p.setBrush(grey(28));
  for (double x : {-0.7, 0.7})
    for (double y : {-0.7, 0.7}) p.drawEllipse(QPointF(x, y), 0.1, 0.1);
  p.setBrush(grey(30));
  p.drawEllipse(QPointF(0, 0), bossRadius, bossRadius);
  p.setTransform(facePlane(front + bossHeight));
  QRadialGradient sheen(QPointF(-0.2, 0.25), 0.7);
  sheen.setColorAt(0, grey(shade({0, 0, 1}, 0.85, 0.3)));
  sheen.setColorAt(1, grey(shade({0, 0, 1}, 0.45)));
  p.setBrush(sheen);
  p.drawEllipse(QPointF(0, 0), bossRadius * 0.92, bossRadius * 0.92);
  p.restore();
}

// The threaded shaft: a bright cylinder with darker turns of thread, out of the boss.
constexpr double shaftRadius = 0.13, shaftEnd = 2.5;

void drawShaft(QPainter& p) {
  const QPointF root = project({0, 0, front + bossHeight}), tip = project({0, 0, shaftEnd});
  const QLineF axis(root, tip);
  const QLineF normal = axis.normalVector().unitVector();
  const QPointF across = (normal.p2() - normal.p1()) * (shaftRadius * scale);
  QLinearGradient metal(root + across, root - across);
  metal.setColorAt(0, grey(70));
  metal.setColorAt(0.35, grey(235));
  metal.setColorAt(0.6, grey(150));
  metal.setColorAt(1, grey(55));
  p.setPen(QPen(QBrush(metal), 2 * shaftRadius * scale, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(axis);
  p.setPen(QPen(grey(80), 0.5 * oversample));
  constexpr int turns = 9;
  for (int i = 1; i < turns; ++i) {
    const QPointF at = axis.pointAt(static_cast<double>(i) / turns);
    p.drawLine(at + across * 0.9, at - across * 0.9 + (tip - root) * 0.03);
  }
  p.save();
  p.setTransform(facePlane(shaftEnd));
  p.setPen(Qt::NoPen);
  p.setBrush(grey(175));
  p.drawEllipse(QPointF(0, 0), shaftRadius, shaftRadius);
  p.restore();
}

// The cable leaves the top of the rear cap and runs up out of the picture.
void drawCable(QPainter& p) {
  const QPointF start = project({0.25, 1, -0.72});
  QPainterPath path(start);
  path.cubicTo(start + QPointF(0, -4 * oversample),
               QPointF(start.x() + 5 * oversample, 6 * oversample),
               QPointF(start.x() + 4 * oversample, -2 * oversample));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(grey(22), 2.6 * oversample, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(path);
  p.setPen(QPen(grey(95), 0.7 * oversample, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(path.translated(-0.5 * oversample, 0));
}

// Light table top, brighter towards the back, with the motor's soft shadow to the lower right.
void drawGround(QPainter& p) {
  QLinearGradient table(0, 0, 0, canvas);
  table.setColorAt(0, grey(251));
  table.setColorAt(1, grey(232));
  p.fillRect(0, 0, canvas, canvas, table);
  QRadialGradient shadow(project({0.6, -1, -0.2}) + QPointF(2 * oversample, 1 * oversample),
                         17 * oversample);
  shadow.setColorAt(0, QColor(0, 0, 0, 120));
  shadow.setColorAt(0.6, QColor(0, 0, 0, 50));
  shadow.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(0, 0, canvas, canvas, shadow);
}

// Mean of each oversample x oversample block, blurred a little more by its neighbours.
std::array<std::array<double, size>, size> develop(const QImage& canvasImage) {
  std::array<std::array<double, size>, size> mean{};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double sum = 0;
      for (int j = 0; j < oversample; ++j)
        for (int i = 0; i < oversample; ++i)
          sum += qRed(canvasImage.pixel(x * oversample + i, y * oversample + j));
      mean[y][x] = sum / (oversample * oversample);
    }
  std::array<std::array<double, size>, size> blurred{};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double sum = 0, weight = 0;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
          const int sx = std::clamp(x + i, 0, size - 1), sy = std::clamp(y + j, 0, size - 1);
          const double w = (i == 0 ? 4 : 1) * (j == 0 ? 4 : 1);
          sum += w * mean[sy][sx];
          weight += w;
        }
      blurred[y][x] = sum / weight;
    }
  return blurred;
}

// Film grain from a fixed hash of the pixel's place, so that every build gives the same picture.
double grain(int x, int y) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (static_cast<int>(h % 1001) - 500) / 500.0;
}

// A print's tone: warm in the highlights, slightly cool in the shadows.
QRgb tone(int level) {
  const double t = level / 255.0;
  return qRgb(level, std::clamp(static_cast<int>(std::lround(level * 0.985 + 1)), 0, 255),
              std::clamp(static_cast<int>(std::lround(level * 0.93 + 14 * (1 - t))), 0, 255));
}

}  // namespace

QImage photograph() {
  QImage canvasImage(canvas, canvas, QImage::Format_RGB32);
  {
    QPainter p(&canvasImage);
    p.setRenderHint(QPainter::Antialiasing);
    drawGround(p);
    drawCable(p);
    drawBody(p);
    drawFace(p);
    drawShaft(p);
  }
  const auto developed = develop(canvasImage);
  QImage image(size, size, QImage::Format_RGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int level = static_cast<int>(std::lround(developed[y][x] + 3 * grain(x, y)));
      image.setPixel(x, y, tone(std::clamp(level, 0, 255)));
    }
  return image;
}

}  // namespace draw
