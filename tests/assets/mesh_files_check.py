"""The console model's X files: inline materials with the right textures, the LCD window on DISPLAY1.BMP,
buttons in holes of the body, and a size that fills the view."""
import math
import unittest

import numpy as np

from asset_files import XMesh, path

BUTTONS = {  # file: (side, height) on the face; x to the right, z up
    "x07.dat": ("left", "lower"), "x08.dat": ("right", "lower"), "x09.dat": ("left", "upper"),
    "x10.dat": ("right", "upper"), "x01.dat": ("right", "top"), "x02.dat": ("right", "top"),
    "x03.dat": ("right", "top"),
}
FILES = ["x06.dat"] + sorted(BUTTONS)
LCD_U, LCD_V = 314 / 512, 198 / 512
MAX_PRESS = 0.03   # the deepest a button sinks below its resting place


def load(name):
    return XMesh(path("media", name))


class MeshFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.meshes = {f: load(f) for f in FILES}
        cls.body = cls.meshes["x06.dat"]
        cls.front = cls.body.pos[:, 1].max()

    def test_files_are_consistent(self):
        for name, m in self.meshes.items():
            with self.subTest(name):
                n = len(m.pos)
                self.assertGreater(len(m.faces), 0)
                self.assertTrue(all(len(f) == 3 and all(0 <= i < n for i in f) for f in m.faces))
                self.assertEqual(len(m.nrm), n)
                self.assertEqual(m.normal_faces, m.faces)
                self.assertTrue(np.allclose(np.linalg.norm(m.nrm, axis=1), 1.0, atol=1e-4))
                self.assertEqual(len(m.uv), n)
                self.assertEqual(m.declared_material_faces, len(m.faces))
                self.assertEqual(len(m.materials), m.material_count)
                self.assertTrue(all(0 <= k < m.material_count for k in m.face_materials))

    def test_materials_are_inline_and_opaque(self):
        for name, m in self.meshes.items():
            for mat in m.materials:
                with self.subTest(name, material=mat["name"]):
                    self.assertEqual(mat["kind"], "Material")
                    self.assertEqual(len(mat["values"]), 11)
                    self.assertEqual(mat["values"][3], 1.0)

    def test_texture_names(self):
        textures = [mat["texture"] for mat in self.body.materials]
        self.assertEqual(textures[1], "DISPLAY1.BMP")
        self.assertIn("FACEPLATE.BMP", textures)
        self.assertIn("STOJANEK.BMP", textures)
        for name in BUTTONS:
            self.assertEqual([mat["texture"] for mat in self.meshes[name].materials], ["TLACITKA.BMP"])

    def test_lcd_window_maps_exactly_onto_the_screen_rectangle(self):
        faces = [f for f, k in zip(self.body.faces, self.body.face_materials) if k == 1]
        idx = sorted({i for f in faces for i in f})
        uv, pos = self.body.uv[idx], self.body.pos[idx]
        self.assertAlmostEqual(uv[:, 0].min(), 0.0, places=5)
        self.assertAlmostEqual(uv[:, 1].min(), 0.0, places=5)
        self.assertAlmostEqual(uv[:, 0].max(), LCD_U, places=5)
        self.assertAlmostEqual(uv[:, 1].max(), LCD_V, places=5)
        self.assertTrue(np.allclose(self.body.nrm[idx], [0, 1, 0]))
        # upright and undistorted: u grows to the right, v downwards, in the picture's proportions
        xs, zs = pos[:, 0], pos[:, 2]
        for (x, z), (u, v) in zip(pos[:, [0, 2]], uv):
            self.assertAlmostEqual(u, (x - xs.min()) / (xs.max() - xs.min()) * LCD_U, places=5)
            self.assertAlmostEqual(v, (zs.max() - z) / (zs.max() - zs.min()) * LCD_V, places=5)
        self.assertAlmostEqual((xs.max() - xs.min()) / (zs.max() - zs.min()), 314 / 198, places=3)
        # the screen's faces cover its whole rectangle
        area = sum(0.5 * abs(np.cross(pos_b - pos_a, pos_c - pos_a)[1]) for pos_a, pos_b, pos_c in
                   (self.body.pos[f] for f in faces))
        self.assertAlmostEqual(area, (xs.max() - xs.min()) * (zs.max() - zs.min()), places=5)

    def test_faces_wind_clockwise_towards_their_normals(self):
        # Direct3D's front faces are clockwise seen from the front: the cross product of the
        # first two edges points along the normals
        for name, m in self.meshes.items():
            with self.subTest(name):
                p = m.pos[np.array(m.faces)]
                cross = np.cross(p[:, 1] - p[:, 0], p[:, 2] - p[:, 0])
                normals = m.nrm[np.array(m.faces)].sum(axis=1)
                self.assertTrue(((cross * normals).sum(axis=1) > 0).all())

    def test_model_fills_most_of_the_view(self):
        # the render pass turns the face towards the eye at distance 7 with a 45 degree vertical field
        lo, hi = self.body.pos.min(axis=0), self.body.pos.max(axis=0)
        distance = 7 - hi[1]
        half_h = distance * math.tan(math.radians(22.5))
        half_w = half_h * 800 / 580
        self.assertTrue(0.7 < (hi[0] - lo[0]) / (2 * half_w) < 0.95)
        self.assertTrue(0.55 < (hi[2] - lo[2]) / (2 * half_h) < 0.95)
        self.assertTrue(np.allclose((lo + hi)[[0, 2]], 0, atol=1e-6))

    def test_buttons_sit_in_holes_of_the_body(self):
        body = self.body
        face_vertices = body.pos[np.isclose(body.pos[:, 1], self.front) & np.isclose(body.nrm[:, 1], 1.0)]
        for name, (side, height) in BUTTONS.items():
            with self.subTest(name):
                b = self.meshes[name].pos
                centre = (b.min(axis=0) + b.max(axis=0)) / 2
                radius = (b[:, 0].max() - b[:, 0].min()) / 2
                self.assertEqual(side, "left" if centre[0] < 0 else "right")
                # the button stands out of the face and reaches below it
                self.assertGreater(b[:, 1].max(), self.front)
                self.assertLess(b[:, 1].min(), self.front - MAX_PRESS)
                # no part of the face closer to its axis than its own radius: a hole
                d = np.hypot(face_vertices[:, 0] - centre[0], face_vertices[:, 2] - centre[2])
                self.assertGreater(d.min(), radius)
                # and the hole goes deeper than the button does when pressed
                near = np.hypot(body.pos[:, 0] - centre[0], body.pos[:, 2] - centre[2]) < radius
                self.assertLess(body.pos[near, 1].min(), b[:, 1].min() - MAX_PRESS)
        z = {n: (self.meshes[n].pos[:, 2].min() + self.meshes[n].pos[:, 2].max()) / 2 for n in BUTTONS}
        for n, (_, height) in BUTTONS.items():
            if height == "lower":
                self.assertLess(z[n], 0)
            if height == "top":
                self.assertGreater(z[n], z["x10.dat"])


if __name__ == "__main__":
    unittest.main()
