\name{rate}
\alias{rate}
\title{Rate weather readings}
\description{
Rates readings with the fire danger rating, its colour class and the
discomfort index, exactly as the Veldra Calculator, \command{veldra-rate}
and the Python package rate them.
}
\usage{
rate(temperature, humidity, wind, days_since_rain, rainfall, missing = NULL)
}
\arguments{
  \item{temperature}{dry-bulb temperature, degrees Celsius (at most 70).}
  \item{humidity}{relative humidity, percent (at most 100).}
  \item{wind}{average wind speed, km/h (at most 200).}
  \item{days_since_rain}{days since the last rain; 0 or less counts as 10.}
  \item{rainfall}{the rainfall of that rain, mm; 0 or less counts as 1 mm,
    and the days as 10.}
  \item{missing}{values that stand for a missing reading, as a table's
    \code{-999}: numbers match a reading of the same value (\code{-999}
    matches \code{-999.0} and \code{"-9.99e2"}), texts match a text reading
    as it stands, spaces around it aside (\code{"n/a"}). Such a reading is
    refused as missing, as \command{veldra-rate --missing} refuses it.
    None by default: \code{-999} is then rated as a reading.}
}
\details{
Each reading is a numeric, integer or character vector; they are recycled
to the longest by R's rules, and lengths that do not divide it are refused.
A list, a factor, a date or a logical vector is refused with an error.

A number is rated as the shortest decimal text that reads back as the same
double, the text \command{veldra-rate} would be given for it: \code{0.1} is
rated as \code{"0.1"}, and \code{0.1 + 0.2} as
\code{"0.30000000000000004"}. R prints 7 significant digits (15 with
\code{print(x, digits = 15)}), which is not the reading that is rated: use
\code{format(x, digits = 17)} or \code{sprintf("\%.17g", x)} to see it.
A character reading is rated as its text, as \command{veldra-rate} rates a
table's cell.

\code{NA} is a missing reading, refused with the message naming it
(\code{"the humidity reading is missing"}). \code{NaN}, \code{Inf} and
\code{-Inf} are rated as the texts \code{"nan"}, \code{"inf"} and
\code{"-inf"}, and refused with the messages \command{veldra-rate} gives
for those texts.
}
\value{
A data frame of one row per set of readings with \command{veldra-rate}'s
result columns: \code{fdi} (the unrounded fire danger index), \code{rating}
(the rounded index), \code{danger_class} (an ordered factor, Blue to Red; NA
for a negative rating), \code{discomfort} (the discomfort index),
\code{comfort_class} (an ordered factor) and \code{error} (why the readings
were refused; \code{""} where rated). A refused row has \code{NA} results.
}
\seealso{\code{\link{rate_frame}}, \code{\link{read_readings}},
\code{\link{rate_raster}}, \code{\link{result_columns}}}
\examples{
rate(30, 20, 20, 0, 0)
rate(temperature = c(25, 32, 41), humidity = c(40, 25, NA), wind = 20,
     days_since_rain = 5, rainfall = 3)
rate("22.7", "100.00000000000001", "137.6", "19.8", "72.1")$error
rate(25, c(40, -999), 20, 5, 3, missing = -999)
}
