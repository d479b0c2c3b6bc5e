\name{rate_raster}
\alias{rate_raster}
\title{Rate a raster of readings}
\description{
Rates every cell of a \pkg{terra} \code{SpatRaster} with five reading
layers, block by block, so that a raster larger than memory is rated in
bounded memory.
}
\usage{
rate_raster(x, layers = NULL, filename = "", overwrite = FALSE, missing = NULL,
            ...)
}
\arguments{
  \item{x}{a \code{SpatRaster} with the layers \code{temperature},
    \code{humidity}, \code{wind}, \code{days_since_rain} and
    \code{rainfall}, found by name as \code{\link{rate_frame}} finds
    columns.}
  \item{layers}{the layers named otherwise, as a named character vector:
    \code{c(temperature = "t2m", humidity = "rh")}.}
  \item{filename}{where to write the result; \code{""} keeps it in memory
    where it fits, else in a temporary file, as \pkg{terra} decides.}
  \item{overwrite}{whether an existing \code{filename} may be replaced.}
  \item{...}{further options for \code{terra::writeStart}, such as
    \code{wopt = list(gdal = "COMPRESS=DEFLATE")}. The layers are written
    as doubles (\code{"FLT8S"}), which hold the unrounded index exactly,
    unless \code{wopt} names another \code{datatype}.}
  \item{missing}{values that stand for a missing reading, as a table's
    \code{-999}: numbers match a reading of the same value (\code{-999}
    matches \code{-999.0} and \code{"-9.99e2"}), texts match a text reading
    as it stands, spaces around it aside (\code{"n/a"}). Such a reading is
    refused as missing, as \command{veldra-rate --missing} refuses it.
    None by default: \code{-999} is then rated as a reading.}
}
\details{
Each cell is rated as \code{\link{rate}} rates its readings; a cell without
data in any reading layer is a missing reading. \pkg{terra} must be
installed.
}
\value{
A \code{SpatRaster} with the layers \code{fdi}, \code{rating},
\code{danger_class}, \code{discomfort}, \code{comfort_class} and
\code{refusal}. The class layers are categorical, with the class names and
a colour per class (the five danger classes each in a colour of its own);
\code{refusal} holds the code of why a cell was refused (see
\code{\link{refusal_kinds}}), 0 where it was rated.
}
\examples{
if (requireNamespace("terra", quietly = TRUE)) {
  readings <- terra::rast(nrows = 2, ncols = 3, nlyrs = 5,
                          names = c("temperature", "humidity", "wind",
                                    "days_since_rain", "rainfall"))
  terra::values(readings) <- cbind(c(20, 25, 30, 35, 40, NA), 30, 20, 5, 3)
  rated <- rate_raster(readings)
  terra::values(rated)
}
}
