\name{rate_frame}
\alias{rate_frame}
\title{Rate the readings of a data frame}
\description{
Rates each row of a data frame and adds \command{veldra-rate}'s result
columns after its own.
}
\usage{
rate_frame(df, missing = NULL)
}
\arguments{
  \item{df}{a data frame with the columns \code{temperature},
    \code{humidity}, \code{wind}, \code{days_since_rain} and
    \code{rainfall}, matched as \command{veldra-rate} matches a header: in
    any ASCII case, spaces around the name ignored, in any order.}
  \item{missing}{values that stand for a missing reading, as a table's
    \code{-999}: numbers match a reading of the same value (\code{-999}
    matches \code{-999.0} and \code{"-9.99e2"}), texts match a text reading
    as it stands, spaces around it aside (\code{"n/a"}). Such a reading is
    refused as missing, as \command{veldra-rate --missing} refuses it.
    None by default: \code{-999} is then rated as a reading.}
}
\details{
The readings are rated as \code{\link{rate}} rates them. Keep readings read
from a file as their texts (\code{\link{read_readings}} does): R's own
number reader (\code{read.csv}) is not correctly rounded for long decimals,
and a reading read as another double may get another rating.

The other columns and the row names are kept. A frame from
\code{\link{read_readings}} remembers its rows of the wrong width, which
are refused as \command{veldra-rate} refuses them.
}
\value{
\code{df} with the result columns of \code{\link{rate}} added.
}
\examples{
stations <- data.frame(station = c("Hill", "North"), temperature = c(30, 25),
                       Humidity = c(20, 40), wind = c(20, 15),
                       days_since_rain = c(0, 5), rainfall = c(0, 3))
rate_frame(stations)
}
