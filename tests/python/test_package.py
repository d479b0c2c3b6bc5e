"""The package as installed and documented: its version is the project's,
its distribution metadata (importlib.metadata) says so and names its
requirements, it is typed (py.typed, a stub that names what the extension
has), install puts all of it in place, and the docs name the interpreter it
is built for."""

import ast
import importlib.metadata
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import veldra
from veldra import _rating

SOURCE = Path(__file__).resolve().parents[2]
PACKAGE = Path(veldra.__file__).parent
FILES = {"__init__.py", "xarray.py", "_version.py", "py.typed", "_rating.pyi"}


def project_version():
    text = (SOURCE / "CMakeLists.txt").read_text()
    return re.search(r"project\(\s*\w+\s+VERSION\s+([\d.]+)", text)[1]


def test_the_version_is_the_projects():
    assert veldra.__version__ == project_version()


# Where veldra is imported from and its version, then where the metadata
# found says it is and the version it gives.
SHOW_METADATA = """
import importlib.metadata as m, veldra
found = m.distribution("veldra")
print(veldra.__file__, veldra.__version__, found.locate_file("veldra/__init__.py"),
      m.version("veldra"))
"""


def unconditional_requirements(metadata):
    """The names of the distributions required whatever extras are asked for."""
    return {re.match(r"[\w.-]+", requirement)[0].lower()
            for requirement in metadata.get_all("Requires-Dist", []) if ";" not in requirement}


def test_the_distribution_metadata_is_the_packages():
    # The metadata found is that beside the package imported, of its version.
    found = importlib.metadata.distribution("veldra")
    assert Path(found.locate_file("veldra/__init__.py")) == Path(veldra.__file__)
    assert importlib.metadata.version("veldra") == veldra.__version__
    metadata = importlib.metadata.metadata("veldra")
    assert metadata["Metadata-Version"] == "2.1" and metadata["Name"] == "veldra"
    assert "numpy" in unconditional_requirements(metadata)
    assert {"pandas", "xarray", "dask"} <= set(metadata.get_all("Provides-Extra"))
    assert found.read_text("top_level.txt").split() == ["veldra"]
    assert found.read_text("INSTALLER").strip()


def test_the_package_is_marked_typed():
    assert FILES <= {path.name for path in PACKAGE.iterdir()}


def stub():
    """The stub's functions (name: argument names) and constants (name:
    annotation's outer type)."""
    tree = ast.parse((PACKAGE / "_rating.pyi").read_text())
    functions, constants = {}, {}
    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            functions[node.name] = [arg.arg for arg in node.args.args]
        elif isinstance(node, ast.AnnAssign):
            annotation = node.annotation
            outer = annotation.value if isinstance(annotation, ast.Subscript) else annotation
            constants[node.target.id] = outer.id
    return functions, constants


def test_the_stub_names_what_the_extension_has():
    functions, constants = stub()
    public = {name for name in dir(_rating) if not name.startswith("_")}
    assert set(functions) | set(constants) == public
    for name, arguments in functions.items():
        # pybind11 writes each function's signature first in its docstring.
        signature = getattr(_rating, name).__doc__.splitlines()[0]
        assert re.findall(r"(\w+):", signature.split("->")[0]) == arguments, name
    for name, outer in constants.items():
        assert type(getattr(_rating, name)).__name__ == outer, name


def build_folder():
    folder = PACKAGE.parents[1]
    if not (folder / "CMakeCache.txt").is_file() or not shutil.which("cmake"):
        pytest.skip("the package is not imported from a build tree")
    return folder


def test_install_puts_the_whole_package_in_place(tmp_path):
    # The package's own install rules (python/CMakeLists.txt), without the
    # rest of the component's, whose files other targets make.
    script = build_folder() / "python" / "cmake_install.cmake"
    subprocess.run(["cmake", f"-DCMAKE_INSTALL_PREFIX={tmp_path}",
                    "-DCMAKE_INSTALL_COMPONENT=python", "-P", str(script)],
                   check=True, capture_output=True)
    [installed] = tmp_path.rglob("veldra/__init__.py")
    names = {path.name for path in installed.parent.iterdir()}
    assert FILES <= names and any(name.startswith("_rating.") and name.endswith(".so")
                                  for name in names)
    [dist_info] = installed.parents[1].glob("veldra-*.dist-info")
    assert dist_info.name == f"veldra-{project_version()}.dist-info"
    shown = subprocess.run(
        [sys.executable, "-c", SHOW_METADATA],
        env={**os.environ, "PYTHONPATH": str(installed.parents[1])},
        capture_output=True, text=True, check=True,
    ).stdout.split()
    assert shown == [str(installed), project_version()] * 2


# "python3" standing alone, as a command: not /usr/bin/python3, nor a
# package (python3-veldra) or a folder (lib/python3/, lib/python3.X/).
BARE = re.compile(r"(?<![\w/.-])python3(?![\w./-])")
CODE = re.compile(r"```[^\n]*\n(.*?)```|`([^`\n]+)`", re.S)


@pytest.mark.parametrize("document", ["README.md", "docs/python.md"])
def test_the_docs_name_the_interpreter_the_package_is_built_for(document):
    text = (SOURCE / document).read_text()
    code = [block or span for block, span in CODE.findall(text)]
    assert any("/usr/bin/python3" in piece for piece in code)
    bare = [piece.strip() for piece in code if BARE.search(piece)]
    assert bare == [], f"{document}: commands naming a bare python3"
